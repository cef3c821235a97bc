// Records as JSON rows: one object per record, keyed by the field names of its type, for the
// package builder's source rows and its dumps. A field missing from a row keeps its default; a
// name the type does not declare, or a value of the wrong kind, is an error. Thread-safe.
#pragma once

#include <nlohmann/json.hpp>

#include "records/codec_status.h"
#include "records/my_serializer.h"

namespace records {

// Fills value (which decides the type) from one row.
CodecStatus RecordFromJson(const nlohmann::ordered_json& row, SerializerValue& value);

// Every field of the record in field-number order; an absent optional field is left out, bytes
// and unknown fields (under "_unknown_fields") are lower-case hexadecimal text.
nlohmann::ordered_json RecordToJson(const SerializerValue& value);

}  // namespace records
