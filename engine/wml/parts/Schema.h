#pragma once

// What the file format fixes about elements: the order of a sequence's children, and which
// elements are tracked changes.

#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace engine::wml::schema {

extern const std::vector<std::string_view> StyleOrder, PPrOrder, RPrOrder, SectOrder, SettingsOrder;

// Tracked changes and their ranges: their w:id must stay unique in the document.
bool isRevision(std::string_view tag);

// The child `name` of `parent`, created at its place in the schema's sequence when missing.
pugi::xml_node childInOrder(pugi::xml_node parent, const char* name,
                            const std::vector<std::string_view>& order);

} // namespace engine::wml::schema
