// The JSON form of a save set.
#include "game/core/savable_set_serializer.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "game/core/savable_registry.h"

namespace ck {

// The format shared by all serializers. Changing the type member makes documents already stored
// unreadable; the separator must keep its comma, at which Deserialize splits the tag.
struct SavableSetSerializer::Settings {
    std::string typeMember = "$type";
    std::string tagSeparator = ", ";
    int indent = 2;
    const SavableRegistry* registry = &SavableRegistry::Instance();
};

namespace {

// Returns a view into the argument, which must outlive it; text of only spaces and tabs gives an
// empty view.
std::string_view Trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

SavableSetSerializer::SavableSetSerializer(std::string key) : key(std::move(key)) {
    TryInitializeSerializer();
}

std::unique_ptr<const SavableSetSerializer::Settings> SavableSetSerializer::settings;

// The first serializer constructed creates the settings and later ones reuse them. Serialize and
// Deserialize dereference them unchecked, relying on the constructor's call.
void SavableSetSerializer::TryInitializeSerializer() {
    if (!settings) settings = std::make_unique<const Settings>();
}

// The result tells only whether the commit succeeded: a savable of an unregistered class is logged
// and left out without making it false.
bool SavableSetSerializer::Serialize(const SavableList& savables) const {
    const auto& config = *settings;
    auto document = nlohmann::ordered_json::array();
    for (const auto& savable : savables) {
        const Savable& object = *savable;
        // typeid of a polymorphic reference gives the object's own class, not Savable. The match
        // is exact, so a class derived from a registered one needs its own entry.
        const auto* entry = config.registry->FindByType(typeid(object));
        if (!entry) {
            Log("save")->error("'{}': cannot store a {}: the class is not in the savable registry", key,
                               TypeNameOf(object));
            continue;
        }
        auto element = nlohmann::ordered_json::object();
        // Added first, and ordered_json keeps insertion order, so the tag leads its element in the
        // stored text.
        element[config.typeMember] = entry->name + config.tagSeparator + std::string(ModuleName);
        entry->write(*savable, element);
        document.push_back(std::move(element));
    }
    // Text from outside (collectible ids, names) may be invalid UTF-8; store it with replacement
    // characters rather than fail the write.
    auto& store = Preferences();
    store.SetString(
        key, document.dump(config.indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return store.Save();
}

SavableList SavableSetSerializer::Deserialize() const {
    const auto& config = *settings;
    const std::string text = Preferences().GetString(key, "");
    // A missing key and an empty text are both a fresh start: no error and no copy.
    if (text.empty()) return {};

    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        KeepUnreadable(text, std::string("not JSON: ") + e.what());
        return {};
    }
    if (!document.is_array()) {
        KeepUnreadable(text, std::string("a JSON ") + document.type_name() + " instead of an array");
        return {};
    }

    SavableList savables;
    // What the next write will not keep as it is stored: reported in one line, with one copy.
    std::vector<std::string> unknownTypes;
    std::vector<std::string> outOfRange;
    std::size_t index = 0;
    // Damage to an element's structure or value type gives up the whole document, while an unknown
    // class loses only its element and an out-of-range value only itself.
    for (const auto& element : document) {
        // Counted from 0 and advanced before any skip, so the number matches the position in the
        // stored array.
        const std::string where = "element " + std::to_string(index++);
        if (!element.is_object()) {
            KeepUnreadable(text, where + " is a JSON " + element.type_name() + ", not an object");
            return {};
        }
        auto tag = element.find(config.typeMember);
        if (tag == element.end() || !tag->is_string()) {
            KeepUnreadable(text, where + " has no \"" + config.typeMember + "\" string");
            return {};
        }
        const auto& tagText = tag->get_ref<const std::string&>();
        std::string_view tagView = tagText;
        auto comma = tagView.find(',');
        // Without a comma the class name is the whole tag, as substr stops at the end of the text,
        // and the module is empty.
        auto className = Trim(tagView.substr(0, comma));
        auto module = comma == std::string_view::npos ? std::string_view() : Trim(tagView.substr(comma + 1));
        // The module must match as well; a known class name under another module counts as
        // unknown.
        const auto* entry = module == ModuleName ? config.registry->FindByName(className) : nullptr;
        if (!entry) {
            // A class that was renamed or retired: the rest of the document still loads.
            unknownTypes.push_back(tagText);
            continue;
        }
        auto savable = entry->create();
        auto problem = entry->read(*savable, element);
        if (problem.kind == SavableReadProblem::Kind::Unreadable) {
            KeepUnreadable(text, where + " (" + entry->name + "): " + problem.what);
            return {};
        }
        // The savable is still added below, holding its default.
        if (problem.kind == SavableReadProblem::Kind::OutOfRange)
            outOfRange.push_back(where + " (" + entry->name + "): " + problem.what);
        savables.push_back(std::move(savable));
    }
    if (!unknownTypes.empty() || !outOfRange.empty()) {
        std::string what;
        if (!unknownTypes.empty()) {
            what = std::to_string(unknownTypes.size()) +
                   (unknownTypes.size() == 1 ? " element" : " elements") + " of unknown type (first '" +
                   unknownTypes.front() + "') will be dropped at the next write";
        }
        if (!outOfRange.empty()) {
            if (!what.empty()) what += "; ";
            what += std::to_string(outOfRange.size()) +
                    (outOfRange.size() == 1 ? " value is" : " values are") + " out of range and start at " +
                    (outOfRange.size() == 1 ? "its" : "their") + " default (first " + outOfRange.front() +
                    ")";
        }
        // Copied now because the next Serialize replaces the document under `key`, and the dropped
        // elements and refused values would be lost with it.
        KeepAside(text, what, false);
    }
    return savables;
}

void SavableSetSerializer::KeepUnreadable(const std::string& text, const std::string& reason) const {
    KeepAside(text, "the stored document cannot be read (" + reason + ")", true);
}

void SavableSetSerializer::KeepAside(const std::string& text, const std::string& what,
                                     bool unreadable) const {
    auto& store = Preferences();
    std::string sideKey = key + ".unreadable";
    // Ends at the first free key or at one already holding this text. If "K.unreadable" holds
    // another text, "K.unreadable.1" is tried next, then "K.unreadable.2", so earlier copies are
    // not overwritten.
    for (int n = 1; store.HasKey(sideKey); ++n) {
        // Loading the same document again (a reload before the next write) must not pile up copies.
        if (store.GetString(sideKey) == text) break;
        sideKey = key + ".unreadable." + std::to_string(n);
    }
    store.SetString(sideKey, text);
    // Committed at once rather than left to the next write. If that fails, loading goes on and the
    // log says that the copy is still pending.
    const bool kept = store.Save();
    const std::string copy =
        std::string(kept ? "kept its text under" : "could not commit its text yet, pending under") + " '" +
        sideKey + "'";
    if (unreadable)
        Log("save")->error("'{}': {}; {} and started the set empty", key, what, copy);
    else
        Log("save")->warn("'{}': {}; {}", key, what, copy);
}

}  // namespace ck
