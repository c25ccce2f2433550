// The content check over every module folder, with class names checked against the code.
#include <gtest/gtest.h>

#include "modules/ModuleTestSupport.h"
#include "runtime/ContentCheck.h"

namespace {

// One set of in-memory files, keyed by path, and the errors the check should give for it. A line
// of 0 in an expected entry marks a fault that belongs to a whole file or folder.
struct CheckCase {
    const char* what;
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // "file:line: fragment", in order
};

std::string svg() { return modtest::boxSvg(0, 0, 10, 10); }

// The root element counts as well: 6000 copies of a rect make the 6001 elements named in the
// refusal. A text with a tspan counts as two text elements, so 33 copies make 66.
std::string svgWith(const std::string& inside, int copies = 1) {
    std::string body;
    for (int i = 0; i < copies; ++i) body += inside;
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>" + body + "</svg>";
}

const char* kTwoDrawingsAndASound =
    "module: A\nroot: R\nsounds:\n  s: sounds/x.ogg\nsymbols:\n  R:\n    layers:\n"
    "      - spans: [{graphic: art/a.svg}]\n      - spans: [{graphic: art/b.svg}]\n";

TEST(ContentCheck, ReportsEveryModuleFaultAndUnknownClasses) {
    // The expected order is part of the test: module folders by name, libraries after them, and a
    // module's sounds before its drawings. NoSuchB is expected in the last case but not in the one
    // with the broken library, although b.yaml is the same: there the missing drawing is reported
    // and the class is not.
    const CheckCase cases[] = {
        {"healthy content and a stray file",
         {{"modules/A/module.yaml", "module: A\ndocument: DemoMain\nroot: R\nsymbols:\n  R: {}\n"},
          {"modules/README.txt", "not a module"}},
         {}},
        {"unregistered document class",
         {{"modules/A/module.yaml", "module: A\nroot: R\ndocument: NoSuchMain\nsymbols:\n  R: {}\n"}},
         {"modules/A/module.yaml:3: document class \"NoSuchMain\" is not registered"}},
        {"unregistered symbol class",
         {{"modules/A/module.yaml",
           "module: A\nroot: R\nsymbols:\n  R: {}\n  Flake:\n    class: NoSuchFlake\n"}},
         {"modules/A/module.yaml:5: symbol \"Flake\": class \"NoSuchFlake\" is not registered"}},
        {"faults of several modules, in folder order",
         {{"modules/A/module.yaml", "module: A\nroot: Nope\nsymbols:\n  R: {}\n"},
          {"modules/B/module.yaml", "module: B\nroot: R\nsymbols:\n  R:\n    layers:\n      - spans: [{graphic: art/x.svg}]\n"},
          {"modules/B/art/y.svg", svg()},
          {"modules/C/art/only.svg", svg()}},
         {"modules/A/module.yaml:2: root symbol \"Nope\" is not defined",
          "modules/B/module.yaml:6: ", "modules/C:0: module folder has no module.yaml"}},
        {"faults of an included file and a library, and a library nobody uses",
         {{"modules/A/module.yaml", "module: A\nroot: R\ninclude: [b.yaml]\nlibraries: [lib]\nsymbols:\n  R: {}\n"},
          {"modules/A/b.yaml", "symbols:\n  B:\n    class: NoSuchB\n"},
          {"library/lib/library.yaml", "symbols:\n  L:\n    layers: [{graphic: art/none.svg}]\n"},
          {"library/spare/library.yaml", "symbols: {}\n"},
          {"library/empty/art/x.svg", svg()}},
         {"library/lib/library.yaml:3: span of layer 1 in symbol \"L\": missing drawing",
          "library/empty:0: library folder has no library.yaml",
          "library/spare/library.yaml:0: library \"spare\" is used by no module"}},
        {"a sound that does not decode, drawings past their limits",
         {{"modules/A/module.yaml", kTwoDrawingsAndASound},
          {"modules/A/sounds/x.ogg", "not a sound"},
          {"modules/A/art/a.svg", svgWith("<filter id='f'><feGaussianBlur stdDeviation='200 3'/></filter><rect/>")},
          {"modules/A/art/b.svg", svgWith("<rect/>", 6000)}},
         {"modules/A/sounds/x.ogg:0: sound \"s\" does not decode: not an Ogg Vorbis or WAV file",
          "modules/A/module.yaml:8: span of layer 1 in symbol \"R\": drawing \"art/a.svg\" refused (a blur of 200",
          "modules/A/module.yaml:9: span of layer 2 in symbol \"R\": drawing \"art/b.svg\" refused (6001 elements"}},
        {"too many filter steps, too much text",
         {{"modules/A/module.yaml", kTwoDrawingsAndASound},
          {"modules/A/sounds/x.ogg", "RIFF"},
          {"modules/A/art/a.svg", svgWith("<feOffset/>", 17)},
          {"modules/A/art/b.svg", svgWith("<text>a<tspan>b</tspan></text>", 33)}},
         {"modules/A/sounds/x.ogg:0: sound \"s\" does not decode",
          "modules/A/module.yaml:8: span of layer 1 in symbol \"R\": drawing \"art/a.svg\" refused (17 filter steps",
          "modules/A/module.yaml:9: span of layer 2 in symbol \"R\": drawing \"art/b.svg\" refused (66 text elements"}},
        {"a class named in an included file",
         {{"modules/A/module.yaml", "module: A\nroot: R\ninclude: [b.yaml]\nsymbols:\n  R: {}\n"},
          {"modules/A/b.yaml", "symbols:\n  B:\n    class: NoSuchB\n"}},
         {"modules/A/b.yaml:2: symbol \"B\": class \"NoSuchB\" is not registered"}},
    };
    for (const CheckCase& c : cases) {
        modtest::MemoryAssets assets;
        assets.files = c.files;
        modtest::ViewBoxFactory graphics;
        auto errors = rt::checkAllModules(assets, graphics);
        // The whole list is printed on a failure, since a wrong count alone would not tell which
        // error is extra or absent.
        std::string got;
        for (auto& e : errors) got += e.str() + "\n";
        // Has to stop the test on a mismatch, because the loop below uses the index of errors to
        // read c.expected.
        ASSERT_EQ(errors.size(), c.expected.size()) << c.what << "\n" << got;
        // Only the start of each error is compared, so an entry may end early:
        // "modules/B/module.yaml:6: " accepts whatever message is reported for that line.
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].str().rfind(c.expected[i], 0), 0u) << c.what << "\n" << got;
    }
}

// The game goes on without a drawing refused for its cost: the module loads, the span shows
// nothing and takes no pointer.
TEST(ContentCheck, ARefusedDrawingLeavesTheModuleUsable) {
    modtest::MemoryAssets assets;
    // The sound's bytes are no sound either, yet no error is expected below: parsing a module does
    // not decode its sounds, while checkAllModules does.
    assets.files = {{"modules/A/module.yaml", kTwoDrawingsAndASound},
                    {"modules/A/sounds/x.ogg", "later"},
                    {"modules/A/art/a.svg", svg()},
                    {"modules/A/art/b.svg", svgWith("<rect/>", 6000)}};
    modtest::ViewBoxFactory graphics;
    std::vector<rt::ContentError> errors;
    auto def = rt::parseModule("A", assets, graphics, errors);
    ASSERT_TRUE(def);
    // Parsing lists an expensive drawing in def->refused and not among the errors, whereas
    // checkAllModules reports the same drawing as a fault.
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(def->refused.size(), 1u);
    // The second layer holds b.svg, the drawing with 6001 elements. Its span still has a graphic
    // object, one with empty bounds that no point hits, so code that draws or tests the span does
    // not meet a null.
    auto refused = def->findSymbol("R")->layers[1].spans[0].graphic;
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->bounds().empty());
    EXPECT_FALSE(refused->hitShape({0, 0}));
    // Two drawings are named and one was made, a.svg.
    EXPECT_EQ(graphics.made, 1) << "the refused drawing never reached the rasteriser";
}

// Errors are listed one to a line, so str() has to remove line breaks from the message. The break
// before the closing bracket and the one at the end vanish, while a break followed by an indent,
// as in the second error, becomes a single space.
TEST(ContentCheck, EachFaultIsOneLine) {
    rt::ContentError e{"modules/A/art/a.svg", 0, "not a valid SVG drawing (XML parse error: end of data\n)\n"};
    EXPECT_EQ(e.str(), "modules/A/art/a.svg:0: not a valid SVG drawing (XML parse error: end of data)");
    rt::ContentError two{"f", 2, "first\n  second"};
    EXPECT_EQ(two.str(), "f:2: first second");
}

}  // namespace
