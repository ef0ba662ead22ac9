#pragma once

// Style and list definitions compared across documents: document defaults made complete,
// properties merged and subtracted, a style's look as a key, the lists' claims on styles.

#include "engine/wml/parts/DocumentImpl.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine::wml::definitions {

// What a word processor shows where a document states no default: the values the file format
// gives for properties a styles part leaves out, and, for a package without a styles part, the
// application's own defaults.
extern const char* const FormatDefaults;
extern const char* const ApplicationDefaults;

// Properties of `defaults` that `into` lacks, element by element and attribute by attribute; a
// font slot `into` sets by either of its attributes takes nothing from `defaults`.
void mergeProperties(pugi::xml_node into, pugi::xml_node defaults,
                     const std::vector<std::string_view>& order);
// Drops from `props` what `other` sets, attribute by attribute; an element left with nothing it
// sets goes.
void subtractProperties(pugi::xml_node props, pugi::xml_node other);
// Drops from `props` what `other` sets to the same values, so what is left is where they differ.
void dropAlike(pugi::xml_node props, pugi::xml_node other);
// Keeps of `props` only what `other` sets too, whatever its values.
void keepShared(pugi::xml_node props, pugi::xml_node other);
// `docDefaults` (which may be null) copied under `parent`, every property it leaves out filled
// from `fallback`, so two documents compare by what they show.
pugi::xml_node completeDefaults(pugi::xml_node parent, pugi::xml_node docDefaults,
                                const char* fallback);
// A style's definition as it bears on the look, without its names and bookkeeping: a key that
// tells definitions apart, not XML.
std::string canonical(pugi::xml_node style);
// A name without the " (N)" a clash gave it.
std::string baseName(const std::string& lowerName);
// What tells a style apart from another for sharing: its base name and its look, as a digest, so
// a long join keeps a few bytes per style rather than its definition.
std::string lookKey(const std::string& lowerName, pugi::xml_node style);
// The theme's major and minor fonts by the names rFonts' theme attributes use.
std::map<std::string, std::string> themeFonts(const Document::Impl& d);
// Paragraph styles a list names (a level's pStyle, a style link): such a style carries that list,
// so another document's look-alike style must not become it.
std::unordered_set<std::string> stylesClaimedByLists(pugi::xml_node numbering);

} // namespace engine::wml::definitions
