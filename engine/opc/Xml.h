#pragma once

// XML of the parts: parsed with pugixml under the package's rules.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace engine::opc::xml {

// Parses `text` into `doc`. Throws Error naming `where` for malformed XML, a document type
// declaration (entities are never expanded) or bytes that are not UTF-8. Whatever prefixes the
// part uses, `doc` names each namespace the engine knows by its usual prefix (the relationships
// and content types ones as the default namespace) and declares every namespace on its root.
void parse(pugi::xml_document& doc, const std::string& text, const std::string& where);
// A new document parsed from `text`, which the engine wrote itself.
std::unique_ptr<pugi::xml_document> parsed(const std::string& text, const std::string& where);
std::string serialize(const pugi::xml_document& doc);
// One node as a part's serialization writes it, without indentation.
std::string print(pugi::xml_node node);
bool validUtf8(std::string_view text);

inline bool is(pugi::xml_node node, std::string_view name) {
    return name == node.name();
}

// Element neighbours, skipping text, comments and processing instructions; null when none.
pugi::xml_node firstElement(pugi::xml_node parent);
pugi::xml_node lastElement(pugi::xml_node parent);
pugi::xml_node nextElement(pugi::xml_node node);
pugi::xml_node previousElement(pugi::xml_node node);

// Calls `f` on `root` and every element below it, in document order, without recursion.
template <typename F> void forEachElement(pugi::xml_node root, F&& f) {
    pugi::xml_node node = root;
    while (node) {
        if (node.type() == pugi::node_element)
            f(node);
        if (node.first_child() && node.type() == pugi::node_element)
            node = node.first_child();
        else {
            while (node && node != root && !node.next_sibling())
                node = node.parent();
            if (!node || node == root)
                break;
            node = node.next_sibling();
        }
    }
}

} // namespace engine::opc::xml
