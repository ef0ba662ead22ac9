#pragma once

// Parts that documents made from one template carry byte for byte (styles, lists, theme, fonts)
// are parsed once per process and shared, read-only, by every document that holds them.

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine::opc::partcache {

// The parsed part of this identity (see PartData::identity), parsed by `parse` when no document
// shared it yet. The least recently used parts leave once the cache holds more than its budget.
std::shared_ptr<const pugi::xml_document>
shared(const std::string& identity, std::size_t size,
       const std::function<std::unique_ptr<pugi::xml_document>()>& parse);

// For tests: how many parts were parsed through the cache, and emptying it.
std::size_t parses();
void clear();

} // namespace engine::opc::partcache
