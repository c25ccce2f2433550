// The content check over every module folder, with class names checked against the code.
#include <gtest/gtest.h>

#include "modules/ModuleTestSupport.h"
#include "runtime/ContentCheck.h"

namespace {

struct CheckCase {
    const char* what;
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // "file:line: fragment", in order
};

std::string svg() { return modtest::boxSvg(0, 0, 10, 10); }

TEST(ContentCheck, ReportsEveryModuleFaultAndUnknownClasses) {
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
        std::string got;
        for (auto& e : errors) got += e.str() + "\n";
        ASSERT_EQ(errors.size(), c.expected.size()) << c.what << "\n" << got;
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].str().rfind(c.expected[i], 0), 0u) << c.what << "\n" << got;
    }
}

}  // namespace
