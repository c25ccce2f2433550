/*
 * Parses XML text into a document that is queried by child names. parse accepts only text with
 * exactly one root element; rootName, text and has then read the result, the last two through
 * find. A moved-from document has no Impl, so these queries test impl_ first.
 */
#include "runtime/services/Xml.h"

#include <pugixml.hpp>

#include <sstream>

namespace rt {

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here, as are the moves, because unique_ptr needs the complete Impl to delete it and the
// header only declares it.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

std::optional<XmlDocument> XmlDocument::parse(const std::string& text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "document too large";
        return std::nullopt;
    }
    XmlDocument d;
    // Default options: no external entities or DTD processing, so a hostile feed cannot
    // pull in files or expand without bound.
    auto result = d.impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return std::nullopt;
    }
    int roots = 0;
    // pugixml itself accepts several top-level elements, so this count is what refuses them.
    for (auto c : d.impl_->doc.children())
        if (c.type() == pugi::node_element) ++roots;
    if (roots != 1) {
        error = roots == 0 ? "no root element" : "more than one root element";
        return std::nullopt;
    }
    return d;
}

std::string XmlDocument::rootName() const {
    if (!impl_) return {};
    return impl_->doc.document_element().name();
}

// The root's own name is not part of path. Empty steps are skipped, so "/a//b" equals "a/b", and a
// path without steps gives a null node. Each step takes the first child of that name without going
// back: if the first a has no b, a later a is not tried.
static pugi::xml_node find(const pugi::xml_document& doc, const std::string& path) {
    pugi::xml_node node = doc.document_element();
    std::istringstream steps(path);
    std::string step;
    bool any = false;
    while (node && std::getline(steps, step, '/')) {
        if (step.empty()) continue;
        node = node.child(step.c_str());
        any = true;
    }
    return any ? node : pugi::xml_node();
}

std::optional<std::string> XmlDocument::text(const std::string& path) const {
    if (!impl_) return std::nullopt;
    pugi::xml_node node = find(impl_->doc, path);
    if (!node) return std::nullopt;
    std::string s = node.child_value();
    if (s.empty()) {
        // Text split by comments or given as CDATA: join the text children.
        for (auto c : node.children())
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
    }
    auto first = s.find_first_not_of(" \t\r\n");
    // Blank text gives an empty string, as distinct from nullopt for a missing element.
    if (first == std::string::npos) return std::string();
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool XmlDocument::has(const std::string& path) const {
    return impl_ && static_cast<bool>(find(impl_->doc, path));
}

}  // namespace rt
