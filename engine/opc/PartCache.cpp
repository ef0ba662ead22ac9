/*
 * Keeps one process-wide cache of parsed parts, keyed by identity and guarded by a single mutex. A
 * hit moves the part to the front of the age list. A miss parses outside the lock, stores the
 * result, then evicts from the back until both the byte budget and the part count are met.
 */
#include "engine/opc/PartCache.h"

#include <list>
#include <mutex>
#include <unordered_map>

namespace engine::opc::partcache {

namespace {

// A parsed part takes a few times its text; this keeps the cache to some tens of megabytes.
constexpr std::size_t BudgetBytes = 8u << 20;
constexpr std::size_t MaxParts = 64;

struct Cache {
    struct Entry {
        std::shared_ptr<const pugi::xml_document> doc;
        std::size_t size;
        std::list<const std::string*>::iterator age;
    };
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
    // Holds pointers to the map's keys, which stay valid across rehashing because unordered_map
    // never moves its nodes.
    std::list<const std::string*> byAge; // most recently used first
    std::size_t bytes = 0;
    std::size_t parses = 0;

    void evict() {
        while (!byAge.empty() && (bytes > BudgetBytes || entries.size() > MaxParts)) {
            auto it = entries.find(*byAge.back());
            bytes -= it->second.size;
            byAge.pop_back();
            entries.erase(it);
        }
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

} // namespace

std::shared_ptr<const pugi::xml_document>
shared(const std::string& identity, std::size_t size,
       const std::function<std::unique_ptr<pugi::xml_document>()>& parse) {
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.entries.find(identity); it != c.entries.end()) {
            c.byAge.splice(c.byAge.begin(), c.byAge, it->second.age);
            return it->second.doc;
        }
    }
    // Parsed outside the lock; a part that fails to parse is never kept.
    std::shared_ptr<const pugi::xml_document> doc = parse();
    std::lock_guard lock(c.mutex);
    ++c.parses;
    // A part over the whole budget would evict everything, itself included, so it is returned
    // uncached.
    if (size > BudgetBytes)
        return doc;
    auto [it, added] = c.entries.try_emplace(identity, Cache::Entry{doc, size, {}});
    // Another caller may have stored this identity while this one parsed; the stored document wins
    // and this parse is dropped.
    if (!added)
        return it->second.doc;
    c.byAge.push_front(&it->first);
    it->second.age = c.byAge.begin();
    c.bytes += size;
    c.evict();
    return doc;
}

std::size_t parses() {
    std::lock_guard lock(cache().mutex);
    return cache().parses;
}

void clear() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.entries.clear();
    c.byAge.clear();
    c.bytes = 0;
}

} // namespace engine::opc::partcache
