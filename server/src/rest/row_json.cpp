#include "rest/row_json.h"

namespace vts {

namespace {

void appendString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

}  // namespace

std::string selectExpression(const db::Column& column, const std::string& qualifier) {
  const std::string name = qualifier + "." + db::quoteIdentifier(column.name);
  return column.kind == db::JsonKind::other ? "to_json(" + name + ")" : name;
}

std::string rowsToJson(const db::Result& result, const std::vector<const db::Column*>& columns) {
  std::vector<std::string> keys;
  for (const auto* column : columns) {
    std::string key;
    appendString(key, column->name);
    keys.push_back(key + ":");
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(result.rows()) * 64 + 2);
  out += '[';
  for (int row = 0; row < result.rows(); ++row) {
    if (row) out += ',';
    out += '{';
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i) out += ',';
      out += keys[i];
      const int column = static_cast<int>(i);
      if (result.isNull(row, column)) {
        out += "null";
        continue;
      }
      const std::string_view value = result.value(row, column);
      switch (columns[i]->kind) {
        case db::JsonKind::string: appendString(out, value); break;
        case db::JsonKind::boolean: out += value == "t" ? "true" : "false"; break;
        case db::JsonKind::number:
          if (!value.empty() && (value[0] == 'N' || value[0] == 'I' || (value[0] == '-' && value.size() > 1 && value[1] == 'I'))) {
            appendString(out, value);
          } else {
            out += value;
          }
          break;
        case db::JsonKind::json:
        case db::JsonKind::other: out += value; break;
      }
    }
    out += '}';
  }
  out += ']';
  return out;
}

}  // namespace vts
