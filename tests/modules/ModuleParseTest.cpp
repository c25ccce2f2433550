// Module descriptions: what a good one becomes, and that each kind of fault is reported
// with its line.
#include <gtest/gtest.h>

#include <set>

#include "modules/ModuleTestSupport.h"
#include "runtime/Module.h"

namespace {

using modtest::MemoryAssets;
using modtest::ViewBoxFactory;

// Parses descriptions that consist of a single module.yaml and checks the definition field by
// field or the faults with their lines. One large good description serves three tests directly and
// is the raw material for the damaged ones. The fault table holds short descriptions with one
// fault each, and further tests cover several faults at once, module names that must be refused,
// damaged text and input that is small to write but huge to build. The same rule runs through all
// of them: a definition comes back only when no error was reported.
struct ParseFixture : ::testing::Test {
    MemoryAssets assets;
    ViewBoxFactory graphics;
    std::vector<rt::ContentError> errors;

    ParseFixture() {
        // The box starts at negative coordinates, so the later check of bounds would notice an
        // origin that was dropped or moved to zero.
        assets.files["modules/T/art/a.svg"] = modtest::boxSvg(-10, -20, 20, 40);
        assets.files["modules/T/art/b.svg"] = modtest::boxSvg(0, 0, 800, 480);
        // This file exists but holds no drawing, which keeps the fault "not usable" apart from
        // "missing".
        assets.files["modules/T/art/bad.svg"] = "<html>not a drawing</html>";
        assets.files["modules/T/sounds/pop.ogg"] = "OggS";
    }
    std::shared_ptr<rt::ModuleDef> parse(const std::string& yaml) {
        // Overwrites the one description on each call, so a test can parse many texts in turn with
        // the same drawings and sounds.
        assets.files["modules/T/module.yaml"] = yaml;
        // Without this the faults of an earlier text would be taken for those of the current one.
        errors.clear();
        return rt::parseModule("T", assets, graphics, errors);
    }
    std::string all() const {
        std::string s;
        for (auto& e : errors) s += e.str() + "\n";
        return s;
    }
};

const char* kGood = R"(module: T
document: TMain
root: Root
linkage:
  Star: StarSym
sounds:
  pop: sounds/pop.ogg
symbols:
  Root:
    frames: 20
    labels: {intro: 1, loop: 10}
    scripts:
      5: stop
      20: {stop: true, dispatch: gataAnim}
      12: {dispatch: half}
    layers:
      - name: back
        spans:
          - {frames: all, graphic: art/b.svg, mouse: false}
      - name: hero
        spans:
          - frames: [11, 20]
            graphic: art/a.svg
          - frames: [1, 10]
            symbol: StarSym
            name: mcStar
            keys:
              - {frame: 1, x: 100, y: 300, tween: quadOut}
              - {frame: 6, scale: 1.5, tween: true}
              - {frame: 10, x: 400, alpha: 0.5, visible: false}
      - name: texts
        spans:
          - frames: 3
            text: {name: txtPT, text: "0", font: "Sans Bold", size: 24, color: "#336699",
                   width: 120, height: 30, align: center, bold: true}
            x: 10
            y: 20
  StarSym:
    class: StarClass
    frames: 4
    layers:
      - spans:
          - {frames: [1, 4], graphic: art/a.svg, keys: [{x: 0}, {frame: 4, rotation: 90}]}
)";

// Walks through the definition in the order of the text and covers the short spellings: "all" or a
// single number for frames, a bare "stop" for a script, one "scale" for both axes and "true" for a
// tween.
TEST_F(ParseFixture, GoodDescriptionBecomesSymbolsSpansAndKeys) {
    auto def = parse(kGood);
    ASSERT_TRUE(def) << all();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(def->name, "T");
    EXPECT_EQ(def->file, "modules/T/module.yaml");
    EXPECT_EQ(def->documentClass, "TMain");
    EXPECT_EQ(def->rootSymbol, "Root");
    EXPECT_EQ(def->linkage.at("Star"), "StarSym");
    EXPECT_EQ(def->soundFiles.at("pop"), "modules/T/sounds/pop.ogg");

    auto root = def->findSymbol("Root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->frames, 20);
    EXPECT_EQ(root->line, 9);
    EXPECT_EQ(root->labels, (std::map<std::string, int>{{"intro", 1}, {"loop", 10}}));
    ASSERT_EQ(root->scripts.size(), 3u);
    // The bare word stop means the same as {stop: true} and leaves dispatch empty.
    EXPECT_TRUE(root->scripts.at(5).stop);
    EXPECT_TRUE(root->scripts.at(5).dispatch.empty());
    EXPECT_TRUE(root->scripts.at(20).stop);
    EXPECT_EQ(root->scripts.at(20).dispatch, "gataAnim");
    // A script that only dispatches must not stop the clip, so stop is false unless it is given.
    EXPECT_FALSE(root->scripts.at(12).stop);
    EXPECT_EQ(root->scripts.at(12).dispatch, "half");

    ASSERT_EQ(root->layers.size(), 3u);
    const rt::Span& back = root->layers[0].spans.at(0);
    EXPECT_EQ(back.first, 1);
    // "all" stands for the whole symbol, here frames 1 to 20.
    EXPECT_EQ(back.last, 20);
    EXPECT_FALSE(back.mouseEnabled);
    ASSERT_TRUE(back.graphic);
    EXPECT_EQ(back.graphic->bounds(), (rt::Rect{0, 0, 800, 480}));
    EXPECT_EQ(back.graphic->source(), "modules/T/art/b.svg");

    // Spans of a layer come out in frame order, whatever order they were written in.
    const rt::Layer& hero = root->layers[1];
    EXPECT_EQ(hero.name, "hero");
    ASSERT_EQ(hero.spans.size(), 2u);
    // The span of frames 1-10 was written second but comes first here.
    const rt::Span& star = hero.spans[0];
    EXPECT_EQ(star.first, 1);
    EXPECT_EQ(star.last, 10);
    EXPECT_EQ(star.symbol, "StarSym");
    EXPECT_EQ(star.name, "mcStar");
    // The line is that of the span itself, where its "- frames" begins, and not that of the layer.
    EXPECT_EQ(star.line, 24);
    ASSERT_EQ(star.keys.size(), 3u);
    EXPECT_EQ(star.keys[0].frame, 1);
    EXPECT_EQ(star.keys[0].x, 100);
    EXPECT_EQ(star.keys[0].tween, rt::Ease::QuadOut);
    EXPECT_EQ(star.keys[1].frame, 6);
    // A single "scale" sets both axes.
    EXPECT_EQ(star.keys[1].scaleX, 1.5);
    EXPECT_EQ(star.keys[1].scaleY, 1.5);
    // A property that a key does not mention stays without a value. It is not filled with 0 or
    // with the 100 of the first key, so a missing x can be told apart from a given one.
    EXPECT_FALSE(star.keys[1].x.has_value());
    // "tween: true" is the short way to ask for the linear ease.
    EXPECT_EQ(star.keys[1].tween, rt::Ease::Linear);
    EXPECT_EQ(star.keys[2].alpha, 0.5);
    EXPECT_EQ(star.keys[2].visible, false);
    // The last key has nothing to tween to, so it carries no ease.
    EXPECT_FALSE(star.keys[2].tween.has_value());
    EXPECT_EQ(hero.spans[1].first, 11);
    EXPECT_EQ(hero.spans[1].graphic->bounds(), (rt::Rect{-10, -20, 20, 40}));

    const rt::Span& txt = root->layers[2].spans.at(0);
    // A single number makes a span of one frame, with first and last equal.
    EXPECT_EQ(txt.first, 3);
    EXPECT_EQ(txt.last, 3);
    // The name was given inside the text mapping and still becomes the name of the span.
    EXPECT_EQ(txt.name, "txtPT");
    ASSERT_TRUE(txt.text);
    EXPECT_EQ(txt.text->text, "0");
    EXPECT_EQ(txt.text->style.font, "Sans Bold");
    EXPECT_EQ(txt.text->style.size, 24);
    EXPECT_EQ(txt.text->style.color, 0x336699u);
    EXPECT_TRUE(txt.text->style.bold);
    EXPECT_EQ(txt.text->style.align, rt::TextAlign::Center);
    EXPECT_EQ(txt.text->width, 120);
    ASSERT_EQ(txt.keys.size(), 1u);  // direct properties make the span's only key
    EXPECT_EQ(txt.keys[0].frame, 3);
    EXPECT_EQ(txt.keys[0].x, 10);
    EXPECT_EQ(txt.keys[0].y, 20);

    auto sym = def->findSymbol("StarSym");
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym->className, "StarClass");
    EXPECT_EQ(sym->layers.at(0).spans.at(0).keys.at(0).frame, 1);  // first key defaults to span start
}

// Ids only have to differ within a symbol, so each symbol gets a fresh set. The hero layer has two
// spans, so this also covers ids within one layer.
TEST_F(ParseFixture, SpanIdsAreUniqueWithinEachSymbol) {
    auto def = parse(kGood);
    ASSERT_TRUE(def) << all();
    for (auto& [name, sym] : def->symbols) {
        std::set<int> ids;
        size_t spans = 0;
        for (auto& l : sym->layers) {
            for (auto& s : l.spans) {
                // A repeated id is dropped by the set, which leaves it smaller than the count of
                // spans.
                ids.insert(s.id);
                ++spans;
            }
        }
        EXPECT_EQ(ids.size(), spans) << name;
    }
}

// The description names a.svg in two symbols and b.svg in one, so three uses must lead to two
// drawings made.
TEST_F(ParseFixture, EachDrawingIsLoadedOnceAndShared) {
    auto def = parse(kGood);
    ASSERT_TRUE(def) << all();
    EXPECT_EQ(graphics.made, 2);
    EXPECT_EQ(assets.reads["modules/T/art/a.svg"], 1);
    // Index 1 is the span of frames 11-20, since spans are sorted by frame; the one at index 0
    // places a symbol and has no drawing.
    auto a1 = def->findSymbol("Root")->layers[1].spans[1].graphic;
    auto a2 = def->findSymbol("StarSym")->layers[0].spans[0].graphic;
    // Compares addresses and not contents, because equal copies would not be sharing.
    EXPECT_EQ(a1.get(), a2.get());
}

// A description that is good apart from one fault, the line it is on and what the message says.
struct FaultCase {
    const char* what;
    // The whole text of module.yaml, with its lines counted from 1.
    const char* yaml;
    int line;
    // Looked for anywhere in the message, so a row need not repeat all of its wording.
    const char* fragment;
};

const FaultCase kFaults[] = {
    {"yaml syntax", "module: T\nroot: Root\nsymbols: {Root: {frames: 2}\n", 4, "YAML syntax"},
    {"tab indentation", "module: T\nroot: Root\nsymbols:\n  Root:\n\t frames: 2\n", 5, "YAML syntax"},
    {"not a mapping", "just some words\n", 1, "must be a mapping"},
    {"empty file", "", 1, "empty"},
    {"typo in a top key", "module: T\nroot: Root\nsymbolz: {}\n", 3,
     "unknown key \"symbolz\" (did you mean \"symbols\"?)"},
    {"typo in a span key",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - {graphic: art/a.svg, scaleY2: 2}\n",
     7, "unknown key \"scaleY2\""},
    {"typo in a symbol key", "module: T\nroot: Root\nsymbols:\n  Root:\n    frmaes: 3\n", 5,
     "did you mean \"frames\"?"},
    {"key given twice", "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 3\n    frames: 4\n", 6,
     "given twice"},
    {"frames not a number", "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: many\n", 5,
     "\"frames\" must be a whole number, not \"many\""},
    {"zero frames", "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 0\n", 5,
     "frames must be between 1 and"},
    {"x not a number",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - {graphic: art/a.svg, x: [1]}\n",
     7, "\"x\" must be a number, not a list"},
    {"layers not a list", "module: T\nroot: Root\nsymbols:\n  Root:\n    layers: {a: 1}\n", 5,
     "layers must be a list"},
    {"module name mismatch", "module: Other\nroot: Root\nsymbols:\n  Root: {}\n", 1,
     "module name \"Other\" does not match its folder \"T\""},
    {"no module name", "root: Root\nsymbols:\n  Root: {}\n", 1, "missing \"module\""},
    {"undefined root", "module: T\nroot: Rot\nsymbols:\n  Root: {}\n", 2,
     "root symbol \"Rot\" is not defined"},
    {"no root", "module: T\nsymbols:\n  Root: {}\n", 1, "missing \"root\""},
    {"unknown symbol in a span",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - name: hero\n        spans:\n"
     "          - {symbol: Heor}\n",
     8, "span of layer \"hero\" in symbol \"Root\": unknown symbol \"Heor\""},
    {"unknown symbol in linkage", "module: T\nroot: Root\nlinkage:\n  Star: Nope\nsymbols:\n  Root: {}\n",
     4, "linkage \"Star\": unknown symbol \"Nope\""},
    {"missing drawing",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - {graphic: art/missing.svg}\n",
     7, "missing drawing \"art/missing.svg\""},
    {"invalid drawing",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - {graphic: art/bad.svg}\n",
     7, "drawing \"art/bad.svg\" is not usable: not an SVG"},
    {"drawing path climbing out",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - {graphic: ../../secret.svg}\n",
     7, "refused drawing path"},
    {"missing sound", "module: T\nroot: Root\nsounds:\n  pop: sounds/pip.ogg\nsymbols:\n  Root: {}\n", 4,
     "sound \"pop\": missing sound file \"sounds/pip.ogg\""},
    {"absolute sound path", "module: T\nroot: Root\nsounds:\n  pop: /etc/passwd.ogg\nsymbols:\n  Root: {}\n",
     4, "refused path"},
    {"sound of another kind", "module: T\nroot: Root\nsounds:\n  pop: sounds/pop.mp3\nsymbols:\n  Root: {}\n",
     4, "not an .ogg or .wav file"},
    {"overlapping spans",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 10\n    layers:\n      - spans:\n"
     "          - {frames: [1, 6], graphic: art/a.svg}\n"
     "          - {frames: [5, 10], graphic: art/a.svg}\n",
     9, "frames 5-10 overlap the span at line 8 (frames 1-6)"},
    {"spans sharing one frame",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 10\n    layers:\n      - spans:\n"
     "          - {frames: [5, 8], graphic: art/a.svg}\n"
     "          - {frames: [1, 5], graphic: art/a.svg}\n",
     8, "frames 5-8 overlap the span at line 9 (frames 1-5)"},
    {"span past the last frame",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 4\n    layers:\n      - spans:\n"
     "          - {frames: [2, 5], graphic: art/a.svg}\n",
     8, "frames 2-5 are outside frames 1-4"},
    {"span ending before it starts",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 4\n    layers:\n      - spans:\n"
     "          - {frames: [3, 2], graphic: art/a.svg}\n",
     8, "end before they start"},
    {"key outside its span",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 10\n    layers:\n      - spans:\n"
     "          - frames: [1, 5]\n            graphic: art/a.svg\n            keys:\n"
     "              - {frame: 1}\n              - {frame: 7, x: 3}\n",
     12, "key 2 at frame 7 is outside its span (frames 1-5)"},
    {"keys out of order",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 10\n    layers:\n      - spans:\n"
     "          - graphic: art/a.svg\n            keys:\n"
     "              - {frame: 5}\n              - {frame: 3}\n",
     11, "key 2 at frame 3 does not come after the key at frame 5"},
    {"key without a frame",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 10\n    layers:\n      - spans:\n"
     "          - graphic: art/a.svg\n            keys:\n"
     "              - {frame: 1}\n              - {x: 3}\n",
     11, "key 2 has no frame"},
    {"properties both direct and in keys",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - graphic: art/a.svg\n            x: 4\n            keys: [{frame: 1}]\n",
     8, "\"x\" given on a span with keys"},
    {"tween on the last key",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 10\n    layers:\n      - spans:\n"
     "          - graphic: art/a.svg\n            keys:\n"
     "              - {frame: 1, tween: linear}\n              - {frame: 9, tween: linear}\n",
     11, "last key has a tween but no key to tween to"},
    {"unknown ease",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 10\n    layers:\n      - spans:\n"
     "          - graphic: art/a.svg\n            keys:\n"
     "              - {frame: 1, tween: bounceOut}\n              - {frame: 9}\n",
     10, "unknown ease \"bounceOut\""},
    {"label past the end", "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 3\n    labels: {end: 4}\n",
     6, "label \"end\" at frame 4 is outside frames 1-3"},
    {"two labels on one frame",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 3\n    labels:\n      a: 2\n      b: 2\n", 8,
     "frame 2 has two labels, \"a\" and \"b\""},
    {"script past the end", "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 3\n    scripts:\n      9: stop\n",
     7, "script at frame 9 is outside frames 1-3"},
    {"script that is not one",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 3\n    scripts:\n      2: halt\n", 7,
     "\"halt\" is not a script"},
    {"script with a typo",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 3\n    scripts:\n      2: {dispach: x}\n", 7,
     "did you mean \"dispatch\"?"},
    {"span placing nothing",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n          - {name: mcEmpty}\n", 7,
     "places nothing"},
    {"span placing two things",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - {graphic: art/a.svg, symbol: Root}\n",
     7, "give only one of graphic, symbol, text"},
    {"unquoted colour",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - text:\n              color: #ff0000\n",
     8, "color must be \"#rrggbb\""},
    {"bad alignment",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - text: {align: middle}\n",
     7, "align must be left, center or right"},
    {"alpha above one",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n"
     "          - {graphic: art/a.svg, alpha: 2}\n",
     7, "alpha must be between 0 and 1"},
    {"symbol containing itself",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans:\n          - {symbol: Root}\n", 7,
     "symbol \"Root\" contains itself: \"Root\" -> \"Root\""},
    {"symbols containing each other",
     "module: T\nroot: Root\nsymbols:\n  Root:\n    layers:\n      - spans: [{symbol: A}]\n"
     "  A:\n    layers:\n      - spans: [{symbol: B}]\n"
     "  B:\n    layers:\n      - spans:\n          - {symbol: A}\n",
     13, "symbol \"B\" contains itself: \"A\" -> \"B\" -> \"A\""},
};

// Gives the parse fixture a row of the table as its parameter.
class ModuleParse : public ParseFixture, public ::testing::WithParamInterface<FaultCase> {};

// The wanted error may be accompanied by others, but there must be one with both the right line
// and the right text.
TEST_P(ModuleParse, FaultIsReportedWithItsLine) {
    const FaultCase& c = GetParam();
    EXPECT_FALSE(parse(c.yaml)) << c.what;
    bool found = false;
    for (auto& e : errors) {
        // There is only one file here, so each error has to name it, including those that are not
        // the wanted one.
        EXPECT_EQ(e.file, "modules/T/module.yaml");
        // Both conditions apply to the same error. The earlier value of found is kept, so a later
        // error that does not match cannot undo a match.
        found = found || (e.line == c.line && e.message.find(c.fragment) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.what << ": wanted line " << c.line << " \"" << c.fragment << "\", got\n"
                       << all();
}

// Makes a separate test of each row, so one failing row does not hide the rest.
INSTANTIATE_TEST_SUITE_P(Descriptions, ModuleParse, ::testing::ValuesIn(kFaults), modtest::CaseName());

TEST_F(ParseFixture, EveryFaultIsCollectedNotJustTheFirst) {
    auto def = parse(
        "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 3\n    labels: {a: 9}\n"
        "    layers:\n      - spans:\n          - {symbol: Nope}\n          - {frames: 2, graphic: art/x.svg}\n");
    EXPECT_FALSE(def);
    // Stops the test on another count, since the checks below read three entries.
    ASSERT_EQ(errors.size(), 3u) << all();
    EXPECT_EQ(errors[0].line, 6);
    EXPECT_EQ(errors[1].line, 9);
    EXPECT_EQ(errors[2].line, 10);
}

TEST_F(ParseFixture, UnsafeOrMissingModulesAreRefused) {
    // The names cover an empty one, a step to the parent at the start and in the middle, an
    // absolute path and a leading dot. parseModule is called directly because parse() always uses
    // the name T.
    for (const char* name : {"", "..", "../T", "T/../../etc", "/etc", ".hidden"}) {
        // These calls do not go through parse(), so the errors have to be cleared by hand.
        errors.clear();
        EXPECT_FALSE(rt::parseModule(name, assets, graphics, errors)) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].message.find("refused module name"), std::string::npos) << name;
    }
    errors.clear();
    EXPECT_FALSE(rt::parseModule("Absent", assets, graphics, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].str(), "modules/Absent/module.yaml:0: module description not found");
}

// Truncated and damaged descriptions: never a crash or an exception, and a definition comes
// back exactly when no fault was reported.
TEST_F(ParseFixture, DamagedDescriptionsNeverCrash) {
    // A copy as a std::string, so that prefixes can be cut from it and each round can start from
    // undamaged text.
    const std::string good = kGood;
    // A fatal assertion returns from the function it stands in, so it needs one that returns
    // nothing. Here it leaves only this lambda, and the loops go on with the next text.
    auto check = [&](const std::string& text) {
        std::shared_ptr<rt::ModuleDef> def;
        ASSERT_NO_THROW(def = parse(text));
        // Checks both directions: no definition without an error to explain it, and no definition
        // together with an error. Damaged text may still be valid, so neither result is demanded.
        EXPECT_EQ(def == nullptr, !errors.empty()) << text;
    };
    // Cuts the text at every third character, starting with the empty text. The cuts fall inside
    // words, quotes and brackets alike.
    for (size_t n = 0; n < good.size(); n += 3) check(good.substr(0, n));
    // Characters that have a meaning in YAML, and a zero byte. The array is made from a list of
    // characters, so sizeof counts just these 15 and no end mark.
    const char junk[] = {'[', ']', '{', '}', ':', '-', '&', '*', '!', '\t', '\n', '"', '\'', '|', '\0'};
    // A fixed seed gives the same damaged texts on each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        for (int k = 0; k < 4; ++k) {
            // Unsigned arithmetic wraps round on overflow, which this generator needs; with a
            // signed type the overflow would be undefined.
            seed = seed * 1103515245u + 12345u;
            // The lowest bits of such a generator repeat after a few steps, so they are shifted
            // out before the remainder is taken. Characters are replaced in place, so the length
            // stays the same and is never zero.
            size_t at = (seed >> 8) % text.size();
            text[at] = junk[(seed >> 4) % sizeof junk];
        }
        // Checked after all four changes, so faults can meet in one text; two changes may also hit
        // the same place.
        check(text);
    }
}

// Each text is cheap to write but costly in another way: nesting, bytes, frames, aliases or
// instances. The wanted message tells which limit stopped it, so a text caught by the wrong limit
// fails the test.
TEST_F(ParseFixture, HostileSizesAreBounded) {
    // Holds a std::string and not a pointer, because most of these texts are put together at run
    // time.
    struct Case {
        const char* what;
        std::string yaml;
        const char* fragment;
    };
    std::string deep(5000, '[');
    // Layers of a million spans through aliases.
    std::string spans =
        "module: T\nroot: Root\nsymbols:\n  Root:\n    frames: 100\n    layers:\n      - spans: &s0 [";
    // One hundred spans of one frame each, on frames 1 to 100, so they do not overlap and the
    // layer is valid by itself.
    for (int i = 1; i <= 100; ++i)
        spans += std::string(i > 1 ? ", " : "") + "{frames: " + std::to_string(i) + ", graphic: art/a.svg}";
    spans += "]\n";
    // Each line repeats the 100 spans through the alias, so 20000 lines stand for 2000000 spans.
    // The text itself is only about 380000 bytes, so it is the expansion that has to be limited
    // and not the file size.
    for (int i = 0; i < 20000; ++i) spans += "      - spans: *s0\n";
    // Five levels of twenty instances each: 3.2 million clips from one root.
    std::string wide = "module: T\nroot: L0\nsymbols:\n";
    // Each level adds 20 lines to the text but multiplies the clips by 20: 20 * 20 * 20 * 20 * 20
    // = 3200000. No symbol contains itself, so the check for cycles does not catch this.
    for (int level = 0; level < 5; ++level) {
        wide += "  L" + std::to_string(level) + ":\n    layers:\n";
        for (int i = 0; i < 20; ++i)
            wide += "      - spans: [{symbol: L" + std::to_string(level + 1) + "}]\n";
    }
    // Ends the chain with a plain drawing, so the names are all defined and the count of clips is
    // the only fault.
    wide += "  L5:\n    layers: [{spans: [{graphic: art/a.svg}]}]\n";
    // The huge file is 3 MiB of "#", a single YAML comment, so nothing but its size can be
    // refused.
    const Case cases[] = {
        {"deep nesting", "module: T\nroot: Root\nsymbols: " + deep + "\n", "YAML syntax"},
        {"huge file", std::string(3u << 20, '#'), "larger than"},
        {"too many frames", "module: T\nroot: Root\nsymbols:\n  Root: {frames: 99999999}\n", "frames must be between"},
        {"alias multiplication", spans, "description too large"},
        {"exponential nesting", wide, "would build more than"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parse(c.yaml)) << c.what;
        // Prints only the start of the errors, as these texts could fill the log.
        EXPECT_NE(all().find(c.fragment), std::string::npos) << c.what << "\n" << all().substr(0, 500);
    }
    // A file known to be too large is not even read.
    assets.reads.clear();
    EXPECT_FALSE(parse(std::string(3u << 20, '#')));
    // The count was cleared just before, because earlier cases read the same path. Zero shows that
    // the size was checked before the contents were fetched.
    EXPECT_EQ(assets.reads["modules/T/module.yaml"], 0);
}

}  // namespace
