/*
 * Plays a parsed script against the running game and stops at the first command that fails.
 * runScript hands the commands in order to run, which acts through the driver, its loop and the
 * app, and writes what the reporting commands find to out. A failure travels as an exception from
 * run to runScript, which adds the script's name and line and returns it as a result. The commands
 * share one app, so each meets the state the earlier ones left.
 */
#include "app/ScriptRunner.h"

#include <exception>

#include "runtime/Lookup.h"
#include "runtime/sound/SoundSystem.h"

namespace app {

namespace {

// Thrown by run for a step or expectation that did not hold. It has no standard base, so it misses
// the std::exception handler and its message gets no "error: " prefix.
struct Failed {
    std::string message;
};

// Reads the property of the clip at a path; when it cannot, why.
Reading probe(Driver& d, const std::string& path, Property p) {
    // The property is read even when no clip was found, because a missing clip may still have an
    // answer. The lookup's error is used only when no value came back.
    Resolved r = d.find(path);
    Reading reading = readProperty(r.node.get(), p);
    if (!reading.value && !r) reading.error = r.error;
    return reading;
}

void run(const Command& c, Driver& d, std::ostream& out) {
    App& app = d.app();
    // The driver's path commands return an error text, empty on success; this turns a text into a
    // failure.
    auto check = [](const std::string& error) {
        if (!error.empty()) throw Failed{error};
    };
    switch (c.op) {
        case Op::Wait: d.loop().advanceMs(c.ms); break;
        case Op::Frames: d.loop().runTicks(c.frames); break;
        case Op::Seed: app.reseed(uint64_t(c.frames)); break;
        case Op::Move: check(d.move(c.path)); break;
        case Op::MoveTo: d.moveTo(c.x, c.y); break;
        case Op::Click: check(d.click(c.path)); break;
        case Op::Down:
            if (c.path.empty()) d.down();
            else check(d.press(c.path));
            break;
        case Op::Up:
            if (c.path.empty()) d.up();
            else check(d.release(c.path));
            break;
        case Op::Key: d.key(c.key); break;
        case Op::Background: app.setActive(false); break;
        case Op::Foreground: app.setActive(true); break;
        case Op::Sounds: {
            auto& sound = rt::SoundSystem::of(app.runtime());
            size_t playing = 0;
            for (const auto& ch : sound.channels()) {
                // Skipped before counting, so the total below equals the number of lines printed.
                if (!ch->playing()) continue;
                ++playing;
                out << ch->soundName() << " volume " << formatNumber(ch->volume()) << " at "
                    << formatNumber(ch->position()) << " ms\n";
            }
            out << playing << (playing == 1 ? " sound" : " sounds") << " playing, global volume "
                << formatNumber(sound.globalVolume()) << '\n';
            break;
        }
        case Op::Tilt:
            // A game without tilt gets a note in the output and the script goes on; this is not a
            // failure.
            if (auto tilt = app.services().tilt) tilt->setTilt(c.x, c.y);
            else out << "no tilt\n";
            break;
        case Op::Screenshot: {
            std::string error;
            if (!d.loop().screenshot(c.file, error)) throw Failed{error};
            break;
        }
        case Op::Print: {
            Resolved r = d.find(c.path);
            if (!r) throw Failed{c.path + ": " + r.error};
            out << describeLine(c.path, *r.node) << '\n';
            break;
        }
        case Op::Store: {
            auto store = app.services().store;
            if (!store) {
                out << "no store\n";
            } else if (c.storeKey.empty()) {
                out << store->dump();
            } else {
                auto v = store->value(c.storeKey);
                out << c.storeKey << '=' << (v ? *v : std::string("(absent)")) << '\n';
            }
            break;
        }
        case Op::ExpectStore: {
            auto store = app.services().store;
            if (!store) throw Failed{"expected store " + c.storeKey + " " + quoted(c.value) + ", but there is no store"};
            auto v = store->value(c.storeKey);
            // A missing key compares as the text (absent), so "expect store KEY (absent)" passes
            // when the key is not there.
            std::string got = v ? *v : std::string("(absent)");
            if (got != c.value)
                throw Failed{"expected store " + c.storeKey + " " + quoted(c.value) + ", got " + quoted(got)};
            break;
        }
        case Op::Expect: {
            Reading r = probe(d, c.path, c.prop);
            // Must come before the comparison, which dereferences the value.
            if (!r.value)
                throw Failed{"expected " + c.path + " " + propertyName(c.prop) + " " + quoted(c.value) +
                             ", but " + r.error};
            if (!matches(c.prop, *r.value, c.value))
                throw Failed{"expected " + c.path + " " + propertyName(c.prop) + " " + quoted(c.value) +
                             ", got " + quoted(*r.value)};
            break;
        }
        case Op::Until: {
            // Kept outside the condition so that the last reading outlives the wait and the
            // message can tell what the clip showed, or why it could not be read.
            Reading last;
            bool held = d.until(
                [&] {
                    last = probe(d, c.path, c.prop);
                    return last.value && matches(c.prop, *last.value, c.value);
                },
                c.ms);
            if (!held)
                throw Failed{"waited " + formatNumber(c.ms) + " ms for " + c.path + " " +
                             propertyName(c.prop) + " " + quoted(c.value) + ", but " +
                             (last.value ? "it is " + quoted(*last.value) : last.error)};
            break;
        }
    }
}

}  // namespace

// Handlers are tried in order, so a content fault is caught ahead of std::exception and keeps its
// own wording.
ScriptResult runScript(const Script& script, Driver& driver, std::ostream& out) {
    ScriptResult result;
    for (const Command& c : script.commands) {
        auto where = script.name + ":" + std::to_string(c.line) + ": ";
        try {
            run(c, driver, out);
        } catch (const Failed& f) {
            result = {1, where + f.message};
        } catch (const rt::ContentFault& f) {
            result = {1, where + "content fault: " + f.what()};
        } catch (const std::exception& e) {
            result = {1, where + "error: " + e.what()};
        }
        if (result.status != 0) {
            // Messages quote words of the script, which may hold control bytes: a line feed
            // written as \n in quotes shows as \x0a. The caller prints the message as it is.
            result.message = printable(result.message);
            break;
        }
        // Asked after the command, so the one that ended the game still counts. The commands after
        // it, expectations included, are skipped without a failure.
        if (driver.app().runtime().exitRequested()) break;  // the game has ended
    }
    // Pushes the output out before the caller writes a failure to its error stream, so the two
    // appear in order.
    out.flush();
    return result;
}

}  // namespace app
