#pragma once
// The module description reader, shared by its parts (one file each): the fields of one
// mapping (Fields.cpp), the files of a description (Sources.cpp), the top level and the
// names (Reader.cpp), symbols and layers (Symbols.cpp), spans and keys (Spans.cpp), text
// fields and styles (Texts.cpp), voiced lines (VoicedLines.cpp), drawings and sounds
// (Media.cpp), instance overrides (Overrides.cpp) and the containment check (Nesting.cpp).
//
// The reader never throws and never stops at the first fault: every problem becomes a
// ContentError with the file and line it was found on, and a description with any fault
// yields no definition. Descriptions are outside input, so sizes, counts and nesting are
// bounded.
#include <yaml-cpp/yaml.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/Module.h"
#include "runtime/module/ParseAhead.h"
#include "runtime/module/VoicedLines.h"

namespace rt::modread {

constexpr size_t kMaxDescriptionBytes = 1u << 20;
constexpr int kMaxFrames = 100000;
// Symbols, layers, spans, keys, labels, scripts and names together; aliases can make a
// small file describe a huge one, so work is counted rather than bytes.
constexpr size_t kMaxItems = 100000;
// Clips one instance of a symbol may build, nested ones included.
constexpr unsigned long long kMaxInstances = 1000000;
constexpr double kMaxTextBox = 10000;
// Names in the path of an instance override ("a/b/c").
constexpr long kMaxOverrideDepth = 16;
constexpr size_t kMaxReported = 300;

// A value from the description, safe to put in a message.
std::string quoted(const std::string& s);
int lineOf(const YAML::Node& n);
size_t editDistance(const std::string& a, const std::string& b);
bool parseInt(const std::string& s, int& out);
bool parseDouble(const std::string& s, double& out);
std::optional<Ease> easeByName(const std::string& s);

struct Field {
    std::string key;
    int keyLine = 0;
    YAML::Node value;
    int line() const { return keyLine; }
    // An empty value has no place of its own; its key has.
    int valueLine() const { return value.IsNull() ? line() : lineOf(value); }
};

class Reader;

// The entries of one mapping of the description, with unknown and repeated keys reported.
class MapFields {
public:
    using Keys = std::initializer_list<const char*>;
    // An empty list of allowed keys takes any name (symbols, labels, linkage names).
    MapFields(Reader& r, const YAML::Node& n, const std::string& what, Keys allowed)
        : MapFields(r, n, lineOf(n), what, allowed) {}
    MapFields(Reader& r, const Field& f, const std::string& what, Keys allowed)
        : MapFields(r, f.value, f.valueLine(), what, allowed) {}
    MapFields(Reader& r, const YAML::Node& n, int line, const std::string& what, Keys allowed,
              Keys moreAllowed = {});
    bool ok() const { return ok_; }
    const std::vector<Field>& all() const { return fields_; }
    const Field* get(const char* key) const {
        // Asked for a dozen times for every span: lengths first, then the bytes.
        const size_t n = std::char_traits<char>::length(key);
        for (auto& f : fields_)
            if (f.key.size() == n && std::char_traits<char>::compare(f.key.data(), key, n) == 0) return &f;
        return nullptr;
    }

private:
    std::vector<Field> fields_;
    bool ok_ = false;
};

// Look of a text field as written: a named style or a text's own keys. Unset values come
// from the style below it, then the defaults.
struct TextLook {
    std::optional<std::string> font;
    std::optional<double> size, width, height;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<TextAlign> align;
    void applyTo(TextDef& def) const;
};

// Where a name was first defined, for the message about a second definition.
struct Place {
    std::string file;
    int line = 0;
    std::string str() const { return file + ":" + std::to_string(line); }
};

// What an instance changes in one named child of its symbol (a path "a/b" reaches deeper).
struct ChildOverride {
    std::string path;
    int line = 0;
    GraphicAssetPtr graphic;
    bool setsGraphic = false;
    std::optional<std::string> text;
    TextLook look;
    bool setsLook = false;
    std::optional<int> frame;
    Keyframe props;  // frame unused
};

// Overrides of a span, resolved once every symbol is read.
struct PendingOverride {
    std::string owner;  // symbol holding the span
    int spanId = 0;
    std::string file;
    int line = 0;
    std::vector<ChildOverride> children;
};

class Reader {
public:
    Reader(const std::string& name, const AssetReader& assets, GraphicFactory& graphics,
           std::vector<ContentError>& errors)
        : name_(name), assets_(assets), graphics_(graphics), errors_(errors) {}

    std::shared_ptr<ModuleDef> run();
    // Folder names of the libraries read so far.
    std::vector<std::string> libraries() const;

    void fail(int line, std::string message) { failAt(file_, line, std::move(message)); }
    void failAt(const std::string& file, int line, std::string message);
    // Counts one unit of work; false (reported once) when the description is too large.
    bool spend(int line);

    // Scalar readers: nothing (and a fault) when the value has the wrong type.
    std::optional<std::string> text(const Field& f, const std::string& what);
    std::optional<std::string> name(const Field& f, const std::string& what);
    std::optional<int> integer(const Field& f, const std::string& what, const std::string& key);
    std::optional<double> number(const Field& f, const std::string& what);
    std::optional<bool> boolean(const Field& f, const std::string& what);
    static std::string got(const YAML::Node& v);

private:
    // One file of the description: the entry file, a file it includes, or a library's.
    struct Source {
        enum Kind { Entry, Included, Library } kind = Entry;
        std::string file;  // asset path
        std::string dir;   // folder its relative paths start from, with a trailing "/"
        YAML::Node doc;
        std::vector<Field> symbols;  // this file's symbols whose names are not taken
        std::optional<MapFields> top;
    };

    // Sources.cpp
    std::optional<YAML::Node> loadFile(const std::string& path, int line, const std::string& what);
    void addSource(Source::Kind kind, const std::string& file, const std::string& dir, int line,
                   const std::string& what, std::vector<std::string>& chain);
    void followIncludes(size_t index, std::vector<std::string>& chain);
    void followLibraries(size_t index, std::vector<std::string>& chain);
    void readAhead(const Source& src);
    std::vector<YAML::Node> entriesOf(const Source& src, const char* key, const std::string& needs);

    // Reader.cpp
    bool claim(std::map<std::string, Place>& taken, const std::string& kind, const std::string& key,
               int line);
    void readTop(ModuleDef& def);
    void readHeader(const MapFields& top, ModuleDef& def, bool anySymbols);
    void useSource(const Source& s) {
        file_ = s.file;
        dir_ = s.dir;
    }

    // Symbols.cpp
    void readSymbol(const std::string& symName, const Field& f, Symbol& sym);
    void readLabels(const Field& f, Symbol& sym, const std::string& what);
    void readScripts(const Field& f, Symbol& sym, const std::string& what);
    void readLayer(const YAML::Node& n, int index, Symbol& sym);
    void orderLayer(Layer& layer, const std::string& what, const Symbol& sym);

    // Spans.cpp
    bool readSpan(const YAML::Node& n, const std::string& what, Symbol& sym, Span& span,
                  bool shortLayer, std::string* layerName);
    bool readFrames(const Field* f, const std::string& what, const Symbol& sym, Span& span);
    void readProps(const MapFields& m, const std::string& what, Keyframe& k, bool allowTween);
    void readKeys(const Field& f, const std::string& what, Span& span);

    // Texts.cpp
    void readStyles(const Field& f);
    void readLook(const MapFields& m, const std::string& what, TextLook& look);
    bool readStyleRef(const MapFields& m, const std::string& what, TextLook& look);
    std::optional<std::string> readWords(const MapFields& m, const std::string& what);
    void readText(const Field& f, const std::string& what, Span& span);

    // VoicedLines.cpp
    const VoicedLine* voicedLine(const std::string& id, int line, const std::string& what);

    // Media.cpp
    GraphicAssetPtr graphic(const std::string& rel, int line, const std::string& what);
    void readLinkage(const Field& f, ModuleDef& def);
    void readSounds(const Field& f, ModuleDef& def);
    std::string assetPath(const std::string& rel) const { return dir_ + rel; }

    // Overrides.cpp
    void readOverrides(const Field& f, const std::string& what, const Symbol& sym, const Span& span);
    void resolveOverrides();
    void resolveSymbol(const std::string& name, std::set<std::string>& done);
    std::string makeVariant(const std::string& base, const std::vector<ChildOverride>& children,
                            const Place& at, std::set<std::string>& done);

    // Nesting.cpp
    void checkNesting();

    std::string name_;
    const AssetReader& assets_;
    GraphicFactory& graphics_;
    std::vector<ContentError>& errors_;
    std::string file_;  // the file being read, for messages
    std::string dir_;   // its folder, for the paths it names
    std::vector<Source> sources_;  // entry file first, then the others in the order met
    ParseAhead ahead_;             // files named by those read, parsing meanwhile
    size_t bytes_ = 0;             // of all files together
    size_t faults_ = 0;
    size_t items_ = 0;
    std::map<std::string, Place> symbolPlaces_, linkagePlaces_, soundPlaces_, stylePlaces_;
    std::set<std::string> symbolNames_;
    std::map<std::string, TextLook> styles_;
    std::map<std::string, GraphicAssetPtr> graphicCache_;  // by asset path
    std::vector<ContentError> refused_;                     // drawings past their limits
    std::set<std::string> badGraphics_;
    std::map<std::string, std::shared_ptr<Symbol>> building_;
    std::vector<PendingOverride> overrides_;
    std::optional<VoicedLines> lines_;  // read at the first use
};

}  // namespace rt::modread
