// Serializing marked events from their field descriptions.
#include "game/analytics/analytics_event_serializer.h"

#include <cstdint>
#include <variant>

#include "game/core/event.h"
#include "game/core/fields.h"

namespace ck {
namespace {

// Turns a record marked for analytics into an event id and a list of named texts. Serialize walks
// the record's field descriptions and keeps the marked ones; ValueText renders each, from a
// computed value if the field has one, otherwise from the member's address. FieldText is the
// fallback for kinds and values without a form of their own here.
std::string EnumText(const Field& field, std::int64_t value) {
    // The sign is tested first because the cast would turn -1 into a huge index; with three names,
    // 2 gives the last name and 3 gives "3".
    if (value >= 0 && static_cast<std::size_t>(value) < field.names.size())
        return std::string(field.names[value]);
    return std::to_string(value);
}

// The analytics text of one field: decimal integers, "true"/"false", enumeration names, strings as they are.
std::string ValueText(const void* record, const Field& field) {
    if (field.compute) {
        const FieldValue v = field.compute(record);
        if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        // A computed enumeration arrives as a plain integer, so the field's kind decides between
        // name and number.
        if (const auto* i = std::get_if<std::int64_t>(&v))
            return field.kind == FieldKind::Enum ? EnumText(field, *i) : std::to_string(*i);
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        return FieldText(record, field);
    }
    const void* member = field.at ? field.at(record) : nullptr;
    if (!member) return FieldText(record, field);
    switch (field.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(member) ? "true" : "false";
        // The cast relies on the description: a field of kind Int must point at a 32-bit integer.
        case FieldKind::Int: return std::to_string(*static_cast<const std::int32_t*>(member));
        case FieldKind::String: return *static_cast<const std::string*>(member);
        case FieldKind::Enum: return EnumText(field, field.getEnum(member));
        default: return FieldText(record, field);
    }
}

}  // namespace

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const EventProcessed& eventData) {
    if (!eventData.InnerEvent) return std::nullopt;
    return Serialize(*eventData.InnerEvent);
}

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const AbstractEvent& record) {
    // Tested before the field list is built, so an unmarked record yields nothing, not an event
    // without parameters.
    if (!record.IsAnalyticsEvent()) return std::nullopt;
    AnalyticsSerializedEvent serialized;
    serialized.EventId = std::string(record.TypeName());
    const RecordFields fields = record.FieldList();
    for (const Field& field : fields.fields)
        if (field.analytics)
            serialized.Parameters.emplace_back(std::string(field.name), ValueText(fields.record, field));
    return serialized;
}

}  // namespace ck
