#pragma once
// A parsed XML document with child-path queries from the root element.
#include <memory>
#include <optional>
#include <string>

namespace rt {

class XmlDocument {
public:
    // Documents larger than this are refused rather than parsed.
    static constexpr size_t kMaxBytes = 1u << 20;

    // The document, or nothing with the reason in error: empty text, malformed XML or
    // no root element are all parse errors.
    static std::optional<XmlDocument> parse(const std::string& text, std::string& error);
    // An empty document: every query answers nothing (what a feed that never arrived gives).
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Name of the root element; empty for an empty document.
    std::string rootName() const;
    // Text of the first element reached by following child names from the root
    // ("GAME/INTER/link"), surrounding white space trimmed; nothing when a step is missing.
    std::optional<std::string> text(const std::string& path) const;
    bool has(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
