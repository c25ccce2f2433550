// Descriptions split over several files: what the included files add, and that every fault
// keeps the file and line it was found on.
#include <gtest/gtest.h>

#include "modules/ModuleTestSupport.h"
#include "runtime/Module.h"

namespace {

using modtest::MemoryAssets;
using modtest::ViewBoxFactory;

// Parses a module whose description is spread over several in-memory files and checks what the
// joined definition holds or which faults are reported. Nearly all tests start from the same entry
// file, which includes scene.yaml and places the symbol Scene, so the other files can vary around
// it. The fault table looks for one matching error per row, while the test of files parsed side by
// side compares the whole list and its order. The fixture keeps files between calls of parse() but
// clears the errors.
struct IncludeFixture : ::testing::Test {
    MemoryAssets assets;
    ViewBoxFactory graphics;
    std::vector<rt::ContentError> errors;

    IncludeFixture() {
        assets.files["modules/T/art/a.svg"] = modtest::boxSvg(-10, -20, 20, 40);
        // Parsing accepts these four bytes as the sound file, so no real audio is needed here.
        assets.files["modules/T/sounds/pop.ogg"] = "OggS";
    }
    // files: name under modules/T/ -> text.
    std::shared_ptr<rt::ModuleDef> parse(const std::map<std::string, std::string>& files) {
        for (auto& [name, text] : files) assets.files["modules/T/" + name] = text;
        errors.clear();
        return rt::parseModule("T", assets, graphics, errors);
    }
    std::string all() const {
        std::string s;
        for (auto& e : errors) s += e.str() + "\n";
        return s;
    }
};

const char* kEntry =
    "module: T\nroot: Root\ninclude: [scene.yaml]\nsymbols:\n  Root:\n    layers:\n"
    "      - spans: [{symbol: Scene, name: sc_1}]\n";

// scene.yaml includes two more files, so this also covers includes inside an included file. One of
// them holds nothing but a comment, which must count as adding nothing and not as a fault.
TEST_F(IncludeFixture, IncludedFilesAddSymbolsSoundsAndLinkage) {
    auto def = parse({
        {"module.yaml", kEntry},
        {"scene.yaml",
         "# Scene one.\ninclude:\n  - parts/more.yaml\n  - parts/empty.yaml\nsounds:\n  pop: sounds/pop.ogg\n"
         "linkage:\n  Root2: Root\nsymbols:\n  Scene:\n    layers:\n      - spans: [{symbol: Piece}]\n"},
        {"parts/more.yaml", "symbols:\n  Piece:\n    layers:\n      - spans: [{graphic: art/a.svg}]\n"},
        {"parts/empty.yaml", "# nothing here yet\n"},
    });
    ASSERT_TRUE(def) << all();
    // The path is kept with the module's folder in front, ready to be used as an asset path.
    EXPECT_EQ(def->soundFiles.at("pop"), "modules/T/sounds/pop.ogg");
    // The linkage stands in scene.yaml but its target is defined in module.yaml, so names are
    // resolved over all the files together.
    EXPECT_EQ(def->linkage.at("Root2"), "Root");
    ASSERT_TRUE(def->findSymbol("Piece"));
    EXPECT_EQ(def->findSymbol("Piece")->file, "modules/T/parts/more.yaml");
    EXPECT_EQ(def->findSymbol("Piece")->line, 2);
    EXPECT_EQ(def->findSymbol("Root")->file, "modules/T/module.yaml");
    // Drawings are still relative to the module folder, whichever file names them.
    EXPECT_EQ(def->findSymbol("Piece")->layers[0].spans[0].graphic->source(), "modules/T/art/a.svg");
}

// One row of the table: the text of scene.yaml, perhaps a second file, and the error to look for.
struct IncludeFault {
    const char* what;
    const char* scene;   // text of scene.yaml
    // Null writes no file, while an empty string writes an empty one; the row "included twice"
    // needs the file to exist.
    const char* other;   // text of other.yaml (may be null)
    // Relative to modules/T/, which the test puts in front before it compares.
    const char* file;    // where the fault is reported
    int line;
    const char* fragment;
};

const IncludeFault kIncludeFaults[] = {
    {"missing included file", "include: [nope.yaml]\n", nullptr, "scene.yaml", 1,
     "included file \"nope.yaml\" not found"},
    {"path climbing out", "include:\n  - ../U/module.yaml\n", nullptr, "scene.yaml", 2, "refused path"},
    {"not a yaml file", "include:\n  - art/a.svg\n", nullptr, "scene.yaml", 2, "is not a .yaml file"},
    {"include not a list", "include: other.yaml\n", nullptr, "scene.yaml", 1, "must be a list"},
    {"cycle", "include: [other.yaml]\n", "include: [scene.yaml]\n", "other.yaml", 1,
     "includes itself: \"modules/T/scene.yaml\" -> \"modules/T/other.yaml\" -> \"modules/T/scene.yaml\""},
    {"the entry file again", "include: [module.yaml]\n", nullptr, "scene.yaml", 1, "includes itself"},
    {"included twice", "include: [other.yaml, other.yaml]\n", "", "scene.yaml", 1, "included twice"},
    {"symbol defined twice", "symbols:\n  Scene: {}\n  Root: {}\n", nullptr, "scene.yaml", 3,
     "symbol \"Root\" is defined twice: here and at modules/T/module.yaml:5"},
    {"symbol defined in two included files", "include: [other.yaml]\nsymbols:\n  Scene: {}\n",
     "symbols:\n\n  Scene: {}\n", "other.yaml", 3,
     "symbol \"Scene\" is defined twice: here and at modules/T/scene.yaml:3"},
    {"sound defined twice", "sounds: {pop: sounds/pop.ogg}\ninclude: [other.yaml]\nsymbols: {Scene: {}}\n",
     "sounds:\n  pop: sounds/pop.ogg\n", "other.yaml", 2,
     "sound \"pop\" is defined twice: here and at modules/T/scene.yaml:1"},
    {"linkage defined twice", "linkage: {L: Root}\ninclude: [other.yaml]\nsymbols: {Scene: {}}\n",
     "linkage:\n  L: Scene\n", "other.yaml", 2, "linkage name \"L\" is defined twice"},
    {"unknown symbol in an included file",
     "symbols:\n  Scene:\n    layers:\n      - spans:\n          - {symbol: Nope}\n", nullptr, "scene.yaml", 5,
     "unknown symbol \"Nope\""},
    {"syntax in an included file", "symbols:\n  Scene: {layers: [\n", nullptr, "scene.yaml", 3, "YAML syntax"},
    {"entry keys in an included file", "module: T\nsymbols: {Scene: {}}\n", nullptr, "scene.yaml", 1,
     "included file: unknown key \"module\""},
    {"missing drawing in a nested include", "include: [other.yaml]\nsymbols: {Scene: {}}\n",
     "symbols:\n  Other:\n    layers:\n      - spans: [{graphic: art/none.svg}]\n", "other.yaml", 4,
     "missing drawing \"art/none.svg\""},
    {"containment across files",
     "include: [other.yaml]\nsymbols:\n  Scene:\n    layers:\n      - spans: [{symbol: Other}]\n",
     "symbols:\n  Other:\n    layers:\n      - spans:\n          - {symbol: Scene}\n", "scene.yaml", 5,
     "symbol \"Scene\" contains itself: \"Other\" -> \"Scene\" -> \"Other\""},
};

// Gives the include fixture a row of the table as its parameter.
class ModuleInclude : public IncludeFixture, public ::testing::WithParamInterface<IncludeFault> {};

TEST_P(ModuleInclude, FaultKeepsItsFileAndLine) {
    const IncludeFault& c = GetParam();
    std::map<std::string, std::string> files{{"module.yaml", kEntry}, {"scene.yaml", c.scene}};
    // Tests the pointer and not the text, so an empty string still creates other.yaml.
    if (c.other) files["other.yaml"] = c.other;
    EXPECT_FALSE(parse(files)) << c.what;
    const std::string file = std::string("modules/T/") + c.file;
    bool found = false;
    // File, line and text must match on one and the same error; other errors may stand beside it,
    // such as those that follow from a missing Scene.
    for (auto& e : errors)
        found = found || (e.file == file && e.line == c.line && e.message.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << c.what << ": wanted " << file << ":" << c.line << " \"" << c.fragment
                       << "\", got\n"
                       << all();
}

INSTANTIATE_TEST_SUITE_P(Includes, ModuleInclude, ::testing::ValuesIn(kIncludeFaults), modtest::CaseName());

// Compares the full list of faults, so a change in the order in which results are joined makes it
// fail even when each fault is right.
TEST_F(IncludeFixture, FilesParsedSideBySideKeepTheOrderOfTheirFaults) {
    // Enough files that workers parse some while the reader reads the others: the faults
    // still come in reading order (depth first), each in its own file.
    std::map<std::string, std::string> files{
        {"module.yaml", "module: T\nroot: Root\ninclude: [f0.yaml, f1.yaml, f2.yaml, f3.yaml, f4.yaml]\n"
                        "symbols:\n  Root: {frames: 2}\n"},
        {"f0.yaml", "symbols:\n  A0: {}\n"},
        {"f1.yaml", "symbols:\n  A1: {layers: [\n"},
        {"f2.yaml", "include: [g.yaml]\nsymbols:\n  A2: {frames: x}\n"},
        {"g.yaml", "\nsymbols: {G: {layers: [{spans: [{symbol: Nope}]}]}}\n"},
        {"f3.yaml", "symbols:\n  A3: {}\n  A0: {}\n"},
        {"f4.yaml", "symbols: {A4: {}\n"},
    };
    // Padding, so each file is worth a worker.
    for (auto& [name, text] : files) text += "# " + std::string(4000, 'x') + "\n";
    EXPECT_FALSE(parse(files));
    std::vector<std::string> got;
    // Cuts off "modules/T/", which is 10 characters long, to keep the wanted list short.
    for (auto& e : errors) got.push_back(e.file.substr(10) + ":" + std::to_string(e.line));
    const std::vector<std::string> want{"f1.yaml:4", "f4.yaml:3", "f3.yaml:3", "f2.yaml:3", "g.yaml:2"};
    EXPECT_EQ(got, want) << all();
}

// The size limit must apply to the sum of the files, or a long include list would get round it.
TEST_F(IncludeFixture, AllFilesTogetherAreBounded) {
    // Each file is small; together they pass the limit of one description.
    std::map<std::string, std::string> files{{"module.yaml", std::string(kEntry) + "\n"}};
    std::string list = "include:\n";
    for (int i = 0; i < 6; ++i) {
        list += "  - f" + std::to_string(i) + ".yaml\n";
        // Each file is one comment of 200002 bytes. Five of them stay below 1048576 bytes and the
        // sixth brings the sum to 1200012, so size is the only thing to object to.
        files["f" + std::to_string(i) + ".yaml"] = "#" + std::string(200000, 'x') + "\n";
    }
    files["scene.yaml"] = list + "symbols: {Scene: {}}\n";
    EXPECT_FALSE(parse(files));
    EXPECT_NE(all().find("larger than 1048576 bytes with its included files"), std::string::npos) << all();
}

}  // namespace
