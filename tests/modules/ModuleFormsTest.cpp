// The short forms of a description: instance overrides, named text styles, one-span layers,
// shared libraries and words taken from the voiced lines; what each builds, and each
// one's faults with the file and line they are in.
#include <gtest/gtest.h>

#include "modules/ModuleTestSupport.h"
#include "runtime/Graphic.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace {

using modtest::MemoryAssets;
using modtest::ViewBoxFactory;

// Hands small descriptions, written as strings, to rt::parseModule through an in-memory file store
// and checks the definition or the errors that come back. The fixture's constructor lays down two
// drawings, a file of voiced lines and one library; parse() then adds a test's own files to the
// same store, so a test can replace those defaults. Good input is checked on symbols and spans or
// on the clips that instantiateRoot() makes, while the fault table expects no definition and an
// error with a given file, line and text. Line breaks inside the YAML strings matter, because the
// expected line numbers count them.
struct FormsFixture : ::testing::Test {
    std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
    std::shared_ptr<ViewBoxFactory> graphics = std::make_shared<ViewBoxFactory>();
    // Members are initialised in the order they are declared, so assets and graphics must stay
    // above runtime, which is built from them.
    rt::Runtime runtime{assets, graphics};
    std::vector<rt::ContentError> errors;

    FormsFixture() {
        auto& f = assets->files;
        f["modules/T/art/a.svg"] = modtest::boxSvg(0, 0, 10, 10);
        f["modules/T/art/b.svg"] = modtest::boxSvg(0, 0, 20, 20);
        // The punctuation matters to the breakAfter cases: the second word of j1 is "there," with
        // its comma, so neither "there" nor "ther" matches it.
        f["modules/T/lines.txt"] =
            "# id|speaker|text\n\nj1|vessa|Hello there, friend.\nj2|vessa|Thank you! Mimi is so soft and cosy.\n";
        f["library/lib/library.yaml"] =
            "library: lib\nstyles:\n  digit: {font: Serif, size: 30, color: \"#112233\", width: 40, height: 50}\n"
            "symbols:\n  Board:\n    layers:\n      - {graphic: art/board.svg, name: back}\n"
            "      - {text: {style: digit, text: \"0\"}, name: txtTitle}\n";
        f["library/lib/art/board.svg"] = modtest::boxSvg(-5, -5, 10, 10);
    }
    std::shared_ptr<rt::ModuleDef> parse(const std::map<std::string, std::string>& files) {
        // A name without a slash goes under modules/T/, while a name with one is taken as a full
        // asset path. Files from an earlier call stay in the store unless they are overwritten.
        for (auto& [name, text] : files) assets->files[name.find('/') == std::string::npos ? "modules/T/" + name : name] = text;
        // A test may parse more than once, so the faults of the previous call must not be counted
        // again.
        errors.clear();
        return rt::parseModule("T", *assets, *graphics, errors);
    }
    std::string all() const {
        std::string s;
        for (auto& e : errors) s += e.str() + "\n";
        return s;
    }
    // A null parent gives null back, so a lookup inside a lookup needs no check in between.
    static rt::ClipPtr clipAt(const rt::ClipPtr& c, const std::string& name) {
        return c ? c->childAs<rt::Clip>(name) : nullptr;
    }
};

// The hub's case: one button symbol, several instances that differ in a drawing, a number,
// a frame of a child and a place.
const char* kButtons = R"(module: T
root: Root
symbols:
  Root:
    layers:
      - {layer: b1, symbol: Btn, name: btn_1, x: 10}
      - {symbol: Btn, name: btn_2, x: 90, set: {icon: {graphic: art/b.svg}, number: {text: "2", color: "#ff0000"},
                                                   lock: {frame: 3, y: 7, visible: false}, "lock/part": {alpha: 0.5}}}
  Btn:
    frames: 2
    layers:
      - {graphic: art/a.svg, name: icon}
      - {text: {text: "1", size: 30}, name: number}
      - spans:
          - {frames: 1, symbol: Lock, name: lock, x: 3, y: 4}
          - {frames: 2, symbol: Lock, name: lock, x: 3, y: 4}
  Lock:
    frames: 3
    layers:
      - {graphic: art/a.svg, name: part, alpha: 1}
)";

// Both instances come from the one symbol Btn, and only btn_2 carries a set. Checking btn_1 first
// shows that the overrides do not leak into the shared symbol; checking btn_2 shows each kind of
// override: drawing, text, colour, frame, position, visibility and a path to a grandchild.
TEST_F(FormsFixture, InstancesChangeTheNamedChildrenOfTheirSymbol) {
    auto def = parse({{"module.yaml", kButtons}});
    ASSERT_TRUE(def) << all();
    auto root = def->instantiateRoot();
    auto plain = clipAt(root, "btn_1");
    auto changed = clipAt(root, "btn_2");
    ASSERT_TRUE(plain && changed);

    // The instance without overrides is the symbol as drawn.
    EXPECT_EQ(plain->childAs<rt::Shape>("icon")->graphic()->source(), "modules/T/art/a.svg");
    EXPECT_EQ(plain->childAs<rt::TextField>("number")->text(), "1");
    EXPECT_EQ(clipAt(plain, "lock")->currentFrame(), 1);
    EXPECT_EQ(clipAt(plain, "lock")->y(), 4);
    EXPECT_EQ(clipAt(plain, "lock")->getChildByName("part")->alpha(), 1);

    EXPECT_EQ(changed->childAs<rt::Shape>("icon")->graphic()->source(), "modules/T/art/b.svg");
    auto number = changed->childAs<rt::TextField>("number");
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(number->style().color, 0xff0000u);
    // The override gives only text and color, so the size still comes from the text in Btn.
    EXPECT_EQ(number->style().size, 30) << "what the override leaves alone stays";
    auto lock = clipAt(changed, "lock");
    // Frame 3 is the last frame of Lock. The clip is also stopped there, since a playing clip
    // would leave the frame that the override asked for.
    EXPECT_EQ(lock->currentFrame(), 3);
    EXPECT_FALSE(lock->isPlaying());
    // The override names y but not x, so x keeps the 3 of the span while y goes from 4 to 7.
    EXPECT_EQ(lock->x(), 3);
    EXPECT_EQ(lock->y(), 7);
    EXPECT_FALSE(lock->visible());
    // The key "lock/part" reaches through the instance lock to its child part, and works beside
    // the separate entry for lock itself.
    EXPECT_EQ(lock->getChildByName("part")->alpha(), 0.5);
    // Every span of that name is changed: the lock of frame 2 too.
    changed->gotoAndStop(2);
    // On frame 2 the lock comes from the second span in Btn, whose own y is 4; 7 proves that the
    // override reached that span as well.
    EXPECT_EQ(clipAt(changed, "lock")->y(), 7);
    // A variant keeps what code reads of its symbol.
    EXPECT_EQ(changed->totalFrames(), 2);
}

// One description uses the short forms together: a style from an included file, a text taken from
// a voiced line, layers written without a spans list, and a library symbol placed once with an
// override and once without. The first half reads the parsed spans, the second half the clips
// built from them.
TEST_F(FormsFixture, StylesLayersLibrariesAndVoicedLines) {
    auto def = parse({
        {"module.yaml",
         "module: T\nroot: Root\ninclude: [looks.yaml]\nlibraries: [lib]\nsymbols:\n  Root:\n    layers:\n"
         "      - {layer: words, text: {style: bubble, line: j2, breakAfter: [is, soft]}, name: txtA, x: 5}\n"
         "      - {text: {style: bubble, text: plain, size: 12}, name: txtB}\n"
         "      - {symbol: Board, name: board, set: {txtTitle: {style: bubble, text: \"9\"}}}\n"
         "      - {symbol: Board, name: board2}\n"},
        {"looks.yaml", "styles:\n  bubble: {font: \"Sans Bold\", size: 19, color: \"#5d4037\", width: 272, align: center}\n"},
    });
    ASSERT_TRUE(def) << all();
    auto root = def->findSymbol("Root");
    ASSERT_EQ(root->layers.size(), 4u);
    // In the one-span form "layer" names the layer and "name" names the thing placed on it, so the
    // two can differ.
    EXPECT_EQ(root->layers[0].name, "words");
    const rt::Span& a = root->layers[0].spans.at(0);
    EXPECT_EQ(a.name, "txtA");
    EXPECT_EQ(a.keys.at(0).x, 5);
    // Each break replaces the space after its word, and the search for the next word goes on from
    // there. "Thank you! Mimi is so soft and cosy." with [is, soft] is cut after "is" and then
    // after "soft", which gives three lines.
    EXPECT_EQ(a.text->text, "Thank you! Mimi is\nso soft\nand cosy.");
    EXPECT_EQ(a.text->style.font, "Sans Bold");
    EXPECT_EQ(a.text->style.size, 19);
    EXPECT_EQ(a.text->style.align, rt::TextAlign::Center);
    EXPECT_EQ(a.text->width, 272);
    EXPECT_EQ(a.text->height, 30) << "a box side the style does not give keeps its default";
    const rt::Span& b = root->layers[1].spans.at(0);
    EXPECT_EQ(b.text->style.size, 12) << "a text's own key wins over its style";
    // Only the size was given beside the style, so the colour is still the one from bubble.
    EXPECT_EQ(b.text->style.color, 0x5d4037u);

    // A library's symbols draw from the library's folder and use its styles.
    auto inst = def->instantiateRoot();
    // This instance has no set, so it shows the library's drawing and style untouched by the
    // override on the instance named board.
    auto board2 = clipAt(inst, "board2");
    ASSERT_TRUE(board2);
    EXPECT_EQ(board2->childAs<rt::Shape>("back")->graphic()->source(), "library/lib/art/board.svg");
    EXPECT_EQ(board2->childAs<rt::TextField>("txtTitle")->style().font, "Serif");
    auto restyled = clipAt(inst, "board")->childAs<rt::TextField>("txtTitle");
    EXPECT_EQ(restyled->text(), "9");
    // A style named inside an override is looked up among the module's styles, and what it gives
    // replaces the values that the library's text had from digit.
    EXPECT_EQ(restyled->style().font, "Sans Bold");
    EXPECT_EQ(restyled->style().color, 0x5d4037u);
    EXPECT_EQ(restyled->boxHeight(), 50) << "the style gives no height; the library's stays";
}

// One row of the fault table: the files to parse and the single error that must be among those
// reported.
struct FormFault {
    const char* what;
    const char* yaml;          // module.yaml
    // Null means that no scene.yaml is written for the row.
    const char* scene;         // scene.yaml, included by module.yaml when given
    // A full path and not a bare name, because some rows expect the fault in a library's folder.
    const char* file;          // where the fault is reported (asset path)
    int line;
    // A part of the message is enough, so the wording around it may change freely.
    const char* fragment;
};

#define ROOT_WITH(layer) "module: T\nroot: Root\ninclude: [scene.yaml]\nsymbols:\n  Root:\n    layers:\n      - " layer "\n"
// Btn has one child of each kind (the drawing icon, the text number and the instance inner), so a
// row can aim an override at the wrong kind. Inner gives no frame count and so has one frame,
// which makes frame 2 the first one past its end.
const char* kScene =
    "symbols:\n  Btn:\n    frames: 2\n    layers:\n      - {graphic: art/a.svg, name: icon}\n"
    "      - {text: {text: \"1\"}, name: number}\n      - {symbol: Inner, name: inner}\n"
    "  Inner:\n    layers: [{graphic: art/a.svg, name: part}]\n";

const FormFault kFormFaults[] = {
    {"set on a drawing", ROOT_WITH("{graphic: art/a.svg, set: {icon: {x: 1}}}"), kScene, "modules/T/module.yaml", 7,
     "places no symbol"},
    {"set of an unknown child", ROOT_WITH("{symbol: Btn, set: {icno: {x: 1}}}"), kScene, "modules/T/module.yaml", 7,
     "symbol \"Btn\" has no child named \"icno\""},
    {"graphic for a text", ROOT_WITH("{symbol: Btn, set: {number: {graphic: art/b.svg}}}"), kScene,
     "modules/T/module.yaml", 7, "\"number\" is not a drawing"},
    {"text for a drawing", ROOT_WITH("{symbol: Btn, set: {icon: {text: hi}}}"), kScene, "modules/T/module.yaml", 7,
     "\"icon\" is not a text field"},
    {"frame past the end", ROOT_WITH("{symbol: Btn, set: {inner: {frame: 2}}}"), kScene, "modules/T/module.yaml", 7,
     "frame 2 is past the last frame (1)"},
    {"frame of a drawing", ROOT_WITH("{symbol: Btn, set: {icon: {frame: 1}}}"), kScene, "modules/T/module.yaml", 7,
     "no frame to show"},
    {"path through a drawing", ROOT_WITH("{symbol: Btn, set: {\"icon/x\": {alpha: 1}}}"), kScene,
     "modules/T/module.yaml", 7, "\"icon\" is not an instance of a symbol"},
    {"unknown child deeper down", ROOT_WITH("{symbol: Btn, set: {\"inner/prat\": {alpha: 1}}}"), kScene,
     "modules/T/module.yaml", 7, "symbol \"Inner\" has no child named \"prat\""},
    {"override key with a typo", ROOT_WITH("{symbol: Btn, set: {icon: {grahpic: art/b.svg}}}"), kScene,
     "modules/T/module.yaml", 7, "did you mean \"graphic\"?"},
    {"override in an included file",
     "module: T\nroot: Btn\ninclude: [scene.yaml]\n",
     "symbols:\n  Btn:\n    layers:\n      - {graphic: art/a.svg, name: icon}\n\n      - {symbol: Inner, set: {nope: {x: 1}}}\n"
     "  Inner:\n    layers: [{graphic: art/a.svg, name: part}]\n",
     "modules/T/scene.yaml", 6, "symbol \"Inner\" has no child named \"nope\""},
    {"unknown style", ROOT_WITH("{text: {style: bubbel}}"), kScene, "modules/T/module.yaml", 7,
     "unknown style \"bubbel\""},
    {"style defined twice", "module: T\nroot: Root\ninclude: [scene.yaml]\nstyles:\n  s: {size: 3}\nsymbols: {Root: {}}\n",
     "styles:\n  s: {size: 4}\n", "modules/T/scene.yaml", 2, "style \"s\" is defined twice: here and at modules/T/module.yaml:5"},
    {"style with a text in it", "module: T\nroot: Root\nstyles:\n  s: {size: 3, text: hi}\nsymbols: {Root: {}}\n", nullptr,
     "modules/T/module.yaml", 4, "style \"s\": unknown key \"text\""},
    {"style with a bad size", "module: T\nroot: Root\nstyles:\n  s: {size: 0}\nsymbols: {Root: {}}\n", nullptr,
     "modules/T/module.yaml", 4, "\"size\" must be above 0"},
    {"text and line together", ROOT_WITH("{text: {text: hi, line: j1}}"), kScene, "modules/T/module.yaml", 7,
     "either \"text\" or \"line\""},
    {"breakAfter without a line", ROOT_WITH("{text: {text: hi, breakAfter: [hi]}}"), kScene, "modules/T/module.yaml",
     7, "\"breakAfter\" goes with \"line\""},
    {"unknown voiced line in an included file", "module: T\nroot: Btn\ninclude: [scene.yaml]\n",
     "symbols:\n  Btn:\n    layers:\n      - {text: {line: j7}}\n", "modules/T/scene.yaml", 4,
     "unknown voiced line \"j7\" (not in modules/T/lines.txt)"},
    {"break after a word the line lacks", ROOT_WITH("{text: {line: j1, breakAfter: [Hello, Hello]}}"), kScene,
     "modules/T/module.yaml", 7, "line \"j1\" has no word \"Hello\" to break after (after the last break)"},
    {"break after a word without its comma", ROOT_WITH("{text: {line: j1, breakAfter: there}}"), kScene,
     "modules/T/module.yaml", 7, "has no word \"there\""},
    {"break after a part of a word", ROOT_WITH("{text: {line: j1, breakAfter: ther}}"), kScene,
     "modules/T/module.yaml", 7, "has no word \"ther\""},
    {"one-span layer with a typo", ROOT_WITH("{graphic: art/a.svg, layr: back}"), kScene, "modules/T/module.yaml", 7,
     "unknown key \"layr\" (did you mean \"layer\"?)"},
    {"layer name on a full layer", ROOT_WITH("{layer: back, spans: []}"), kScene, "modules/T/module.yaml", 7,
     "unknown key \"layer\""},
    {"unknown library", "module: T\nroot: Root\nlibraries: [lib, nolib]\nsymbols: {Root: {}}\n", nullptr,
     "modules/T/module.yaml", 3, "library \"nolib\" not found"},
    {"library name climbing out", "module: T\nroot: Root\nlibraries:\n  - ../modules/T\nsymbols: {Root: {}}\n", nullptr,
     "modules/T/module.yaml", 4, "refused library name"},
    {"library symbol defined again", "module: T\nroot: Root\nlibraries: [lib]\nsymbols:\n  Root: {}\n  Board: {}\n",
     nullptr, "library/lib/library.yaml", 5, "symbol \"Board\" is defined twice: here and at modules/T/module.yaml:6"},
    {"library with sounds", "module: T\nroot: Root\nlibraries: [snd]\nsymbols: {Root: {}}\n", nullptr,
     "library/snd/library.yaml", 1, "library: unknown key \"sounds\""},
    {"library of another name", "module: T\nroot: Root\nlibraries: [other]\nsymbols: {Root: {}}\n", nullptr,
     "library/other/library.yaml", 1, "library name \"lib\" does not match its folder \"other\""},
};

// Joins the fixture's files and parse() with a row of the table as the test's parameter.
class ModuleForms : public FormsFixture, public ::testing::WithParamInterface<FormFault> {};

// Each row must yield no definition and at least one error that matches in file, line and text at
// once.
TEST_P(ModuleForms, FaultKeepsItsFileAndLine) {
    const FormFault& c = GetParam();
    // These two libraries are written for each row, though one row each names them. The first
    // holds a key that a library may not have, the second gives a name that differs from its
    // folder.
    assets->files["library/snd/library.yaml"] = "sounds: {a: b.ogg}\n";
    assets->files["library/other/library.yaml"] = "library: lib\n";
    std::map<std::string, std::string> files{{"module.yaml", c.yaml}};
    if (c.scene) files["scene.yaml"] = c.scene;
    EXPECT_FALSE(parse(files)) << c.what;
    bool found = false;
    // The three conditions are tested on the same error, so a right line in one and a right
    // message in another do not pass. Further errors are allowed.
    for (auto& e : errors)
        found = found || (e.file == c.file && e.line == c.line && e.message.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << c.what << ": wanted " << c.file << ":" << c.line << " \"" << c.fragment << "\", got\n"
                       << all();
}

// The last argument supplies the name of each generated test.
INSTANTIATE_TEST_SUITE_P(Forms, ModuleForms, ::testing::ValuesIn(kFormFaults), modtest::CaseName());

TEST_F(FormsFixture, FaultsOfTheLinesFileAreItsOwn) {
    assets->files["modules/T/lines.txt"] = "j1|vessa|Hi.\nbroken line\nj1|parrot|Again.\n";
    EXPECT_FALSE(parse({{"module.yaml", "module: T\nroot: Root\nsymbols:\n  Root:\n    layers: [{text: {line: j1}}]\n"}}));
    // Exactly two: the text that asks for j1 adds no third fault. The check must be fatal, as the
    // lines below index into errors.
    ASSERT_EQ(errors.size(), 2u) << all();
    EXPECT_EQ(errors[0].str(), "modules/T/lines.txt:2: a voiced line must be identifier|speaker|text");
    EXPECT_EQ(errors[1].str(), "modules/T/lines.txt:3: voiced line \"j1\" is given twice (also at line 1)");

    // With the file gone, the fault moves to the place in the description that asks for the line.
    // Only the constructor writes lines.txt, so the next parse() does not bring it back.
    assets->files.erase("modules/T/lines.txt");
    EXPECT_FALSE(parse({{"module.yaml", "module: T\nroot: Root\nsymbols:\n  Root:\n    layers: [{text: {line: j1}}]\n"}}));
    ASSERT_EQ(errors.size(), 1u) << all();
    EXPECT_EQ(errors[0].str(), "modules/T/module.yaml:5: span of layer 1 in symbol \"Root\" text: voiced line \"j1\" "
                               "asked for, but modules/T/lines.txt is missing");
}

// Overrides are outside input too: paths through many spans of one name multiply copies, and
// a long chain of symbols must not exhaust the stack when their overrides are made.
TEST_F(FormsFixture, HostileOverridesAreBounded) {
    // Each level places 60 children that are all named x, so the path x/x/x matches 60 * 60 * 60 =
    // 216000 placements, although the text is only about 180 lines long.
    std::string wide = "module: T\nroot: Root\nsymbols:\n  Root:\n    layers: [{symbol: L0, set: {\"x/x/x\": {alpha: 0.5}}}]\n";
    for (int level = 0; level < 3; ++level) {
        wide += "  L" + std::to_string(level) + ":\n    layers:\n";
        for (int i = 0; i < 60; ++i) wide += "      - {symbol: L" + std::to_string(level + 1) + ", name: x}\n";
    }
    wide += "  L3:\n    layers: [{graphic: art/a.svg, name: x}]\n";
    EXPECT_FALSE(parse({{"module.yaml", wide}}));
    EXPECT_NE(all().find("description too large"), std::string::npos) << all().substr(0, 400);

    // Turning each odd position into a slash leaves a/a/a and so on: 20 slashes between 21 names,
    // five more than the limit.
    std::string deep(41, 'a');  // 21 names
    for (size_t i = 1; i < deep.size(); i += 2) deep[i] = '/';
    EXPECT_FALSE(parse({{"module.yaml", "module: T\nroot: Root\nsymbols:\n  Root:\n    layers: [{symbol: Root2, set: {\"" + deep +
                                            "\": {x: 1}}}]\n  Root2: {}\n"}}));
    EXPECT_NE(all().find("a path of at most 16 names"), std::string::npos) << all();

    std::string chain = "module: T\nroot: S0\nsymbols:\n";
    // Each symbol holds just one instance of the next, so the description stays small in width and
    // is valid. It must be accepted despite its depth, unlike the two above.
    const int n = 12000;
    for (int i = 0; i < n; ++i)
        chain += "  S" + std::to_string(i) + ": {layers: [{symbol: S" + std::to_string(i + 1) + ", name: c}]}\n";
    // The only override sits at the deepest link, so it has to be applied at the far end of the
    // chain.
    chain += "  S" + std::to_string(n) + ": {layers: [{symbol: Leaf, name: c, set: {g: {alpha: 0.5}}}]}\n";
    chain += "  Leaf: {layers: [{graphic: art/a.svg, name: g}]}\n";
    auto def = parse({{"module.yaml", chain}});
    ASSERT_TRUE(def) << all().substr(0, 400);
    auto last = def->findSymbol("S" + std::to_string(n));
    // Follows the symbol name held by the span and does not ask for Leaf directly, so the check
    // reads what this instance really places, with its override applied.
    EXPECT_EQ(def->findSymbol(last->layers[0].spans[0].symbol)->layers[0].spans[0].keys[0].alpha, 0.5);
}

}  // namespace
