#pragma once
// Small helpers for the addresses loaders and the link opener are given.
#include <string>

namespace rt {

// The scheme of a link in lower case ("https", "market"), or empty when it has none.
// A Windows-like "c:" or a bare path has no scheme for our purposes: a scheme is at
// least two characters of [A-Za-z][A-Za-z0-9+.-]*, followed by ':'.
std::string urlScheme(const std::string& url);

// True for http: and https: addresses (the only ones loaders fetch).
bool isHttpUrl(const std::string& url);

// Joins a base address and a server path: "https://h/x/" + "vessa/a.xml" ->
// "https://h/x/vessa/a.xml". A path that is already an address is returned as it is.
std::string joinUrl(const std::string& base, const std::string& path);

// A server path on the promotion server (the VESSA_PROMO_BASE build setting).
std::string promoUrl(const std::string& path);
// Points the game at another promotion server (tests use one on loopback; headless runs
// one that is never there). Empty: back to the build setting.
void setPromoBase(const std::string& base);

}  // namespace rt
