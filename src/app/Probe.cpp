/*
 * Gives node properties a text form and compares them in that form. A name is looked up to get a
 * Property, readProperty turns the node's value into text, and matches parses that text and the
 * wanted one by the property's kind before comparing. validValue uses the same parsers, so a
 * wanted value it refuses could not match any reading.
 */
#include "app/Probe.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/Clip.h"
#include "runtime/Graphic.h"

namespace app {

namespace {

struct Entry {
    Property p;
    const char* name;
};
// Serves lookups in both directions. A property added here also needs a case in readProperty, its
// name in propertyNames and, unless it is a decimal number, a case in kindOf.
constexpr Entry kProps[] = {
    {Property::Frame, "frame"},   {Property::Label, "label"},     {Property::X, "x"},
    {Property::Y, "y"},           {Property::ScaleX, "scaleX"},   {Property::ScaleY, "scaleY"},
    {Property::Alpha, "alpha"},   {Property::Visible, "visible"}, {Property::Text, "text"},
    {Property::Exists, "exists"}, {Property::NumChildren, "numChildren"},
};

// The whole string must parse, so "12px" gives nothing. strtod accepts "nan" and "inf", but they
// are refused here, so a reading of "nan" matches nothing, not even "nan".
std::optional<double> number(const std::string& s) {
    if (s.empty() || s.size() > 40) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Base 10 with nothing left over: "3.0" stops at the point and is refused, so a frame has to be
// written as "3".
std::optional<long> whole(const std::string& s) {
    if (s.empty() || s.size() > 12) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end) return std::nullopt;
    return v;
}

// Both spellings give the same bool, so a wanted "1" matches the "true" that boolText writes.
std::optional<bool> boolean(const std::string& s) {
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

enum class Kind { Number, Whole, Bool, Text };
Kind kindOf(Property p) {
    switch (p) {
        case Property::Frame:
        case Property::NumChildren: return Kind::Whole;
        case Property::Visible:
        case Property::Exists: return Kind::Bool;
        case Property::Label:
        case Property::Text: return Kind::Text;
        // A property not listed above is compared as a decimal number.
        default: return Kind::Number;
    }
}

const char* boolText(bool b) { return b ? "true" : "false"; }

}  // namespace

std::optional<Property> propertyByName(const std::string& name) {
    for (const auto& e : kProps)
        if (name == e.name) return e.p;
    return std::nullopt;
}

const char* propertyName(Property p) {
    for (const auto& e : kProps)
        if (e.p == p) return e.name;
    return "?";
}

const char* propertyNames() {
    return "frame, label, x, y, scaleX, scaleY, alpha, visible, text, exists, numChildren";
}

std::string formatNumber(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    // Three fixed decimals put a point in the text, where the stripping of zeros stops: "100.000"
    // becomes "100." and then "100", not "1".
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative value such as -0.0004 prints as "-0.000" and is stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // The comma joins both appends under the one condition: the backslash first, then the
        // character itself.
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

Reading readProperty(const rt::DisplayObject* node, Property p) {
    Reading r;
    // Answered before the null test, because a missing node is a valid "false" here and an error
    // for the other properties.
    if (p == Property::Exists) {
        r.value = boolText(node != nullptr);
        return r;
    }
    if (!node) {
        r.error = "it does not exist";
        return r;
    }
    auto clip = dynamic_cast<const rt::Clip*>(node);
    switch (p) {
        case Property::Frame:
            if (clip) r.value = std::to_string(clip->currentFrame());
            else r.error = "it is not a clip";
            break;
        case Property::Label:
            // A clip without a label gives an empty value, not an error.
            if (clip) r.value = clip->currentLabel();
            else r.error = "it is not a clip";
            break;
        case Property::Text:
            if (auto t = dynamic_cast<const rt::TextField*>(node)) r.value = t->text();
            else r.error = "it is not a text field";
            break;
        case Property::NumChildren:
            if (auto c = dynamic_cast<const rt::Container*>(node)) r.value = std::to_string(c->numChildren());
            else r.error = "it has no children";
            break;
        case Property::X: r.value = formatNumber(node->x()); break;
        case Property::Y: r.value = formatNumber(node->y()); break;
        case Property::ScaleX: r.value = formatNumber(node->scaleX()); break;
        case Property::ScaleY: r.value = formatNumber(node->scaleY()); break;
        case Property::Alpha: r.value = formatNumber(node->alpha()); break;
        case Property::Visible: r.value = boolText(node->visible()); break;
        // Already answered above; the case only completes the switch.
        case Property::Exists: break;
    }
    return r;
}

bool validValue(Property p, const std::string& wanted) {
    switch (kindOf(p)) {
        case Kind::Number: return number(wanted).has_value();
        case Kind::Whole: return whole(wanted).has_value();
        case Kind::Bool: return boolean(wanted).has_value();
        case Kind::Text: return true;
    }
    return false;
}

bool matches(Property p, const std::string& actual, const std::string& wanted) {
    switch (kindOf(p)) {
        case Kind::Number: {
            auto a = number(actual), w = number(wanted);
            // Readings are rounded to three decimals, which shifts them by up to 0.0005. A wanted
            // 0.12345 still matches the reading "0.123", being 0.00045 away.
            return a && w && std::abs(*a - *w) <= 0.001;
        }
        case Kind::Whole: {
            auto a = whole(actual), w = whole(wanted);
            return a && w && *a == *w;
        }
        case Kind::Bool: {
            auto a = boolean(actual), w = boolean(wanted);
            return a && w && *a == *w;
        }
        case Kind::Text: return actual == wanted;
    }
    return false;
}

std::string describeLine(const std::string& path, const rt::DisplayObject& node) {
    std::string s = path;
    if (auto clip = dynamic_cast<const rt::Clip*>(&node)) {
        std::string label = clip->currentLabel();
        s += " frame=" + std::to_string(clip->currentFrame());
        // A dash keeps the field filled. A node that is not a clip shows it too, but then has
        // "frame=-" as well.
        s += " label=" + (label.empty() ? std::string("-") : label);
    } else {
        s += " frame=- label=-";
    }
    s += " x=" + formatNumber(node.x()) + " y=" + formatNumber(node.y());
    s += " scale=" + formatNumber(node.scaleX()) + "/" + formatNumber(node.scaleY());
    s += " alpha=" + formatNumber(node.alpha());
    s += std::string(" visible=") + boolText(node.visible());
    // Comes last and quoted, because the text may contain spaces.
    if (auto t = dynamic_cast<const rt::TextField*>(&node)) s += " text=" + quoted(t->text());
    return s;
}

}  // namespace app
