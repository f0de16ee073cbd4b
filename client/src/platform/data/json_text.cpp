#include "platform/data/json_text.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace vt {

namespace {

using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

constexpr qsizetype kRoomBehind = simdjson::SIMDJSON_PADDING;

void fill(Json& target, Element element);

// Fields that repeat the target's keys in the same order are filled in
// place, so that rows of one reply reuse one value's memory; from the first
// other key on, the fields are set as a parser would set them.
void fillObject(Json& target, simdjson::dom::object object) {
  if (!target.is_object()) {
    target = Json::object();
    target.get_ref<Json::object_t&>().reserve(object.size());
  }
  auto& fields = target.get_ref<Json::object_t&>();
  std::size_t index = 0;
  bool inPlace = true;
  for (const simdjson::dom::key_value_pair field : object) {
    if (inPlace && index < fields.size() && (fields.begin() + index)->first == field.key) {
      fill((fields.begin() + index)->second, field.value);
      ++index;
      continue;
    }
    if (inPlace) {
      fields.erase(fields.begin() + index, fields.end());
      inPlace = false;
    }
    fill(target[std::string(field.key)], field.value);
  }
  if (inPlace) fields.erase(fields.begin() + index, fields.end());
}

void fillArray(Json& target, simdjson::dom::array array) {
  if (!target.is_array()) {
    target = Json::array();
    target.get_ref<Json::array_t&>().reserve(array.size());
  }
  auto& items = target.get_ref<Json::array_t&>();
  std::size_t index = 0;
  for (const Element item : array) {
    if (index == items.size()) items.emplace_back();
    fill(items[index], item);
    ++index;
  }
  items.resize(index);
}

void fill(Json& target, Element element) {
  switch (element.type()) {
    case ElementType::OBJECT:
      fillObject(target, element.get_object().value_unsafe());
      return;
    case ElementType::ARRAY:
      fillArray(target, element.get_array().value_unsafe());
      return;
    case ElementType::STRING: {
      const std::string_view text = element.get_string().value_unsafe();
      if (target.is_string()) {
        target.get_ref<std::string&>().assign(text);
      } else {
        target = std::string(text);
      }
      return;
    }
    case ElementType::INT64: {
      // A whole number that is not negative is unsigned, as nlohmann reads it.
      const std::int64_t number = element.get_int64().value_unsafe();
      if (number >= 0) {
        target = static_cast<std::uint64_t>(number);
      } else {
        target = number;
      }
      return;
    }
    case ElementType::UINT64:
      target = element.get_uint64().value_unsafe();
      return;
    case ElementType::DOUBLE:
      target = element.get_double().value_unsafe();
      return;
    case ElementType::BOOL:
      target = element.get_bool().value_unsafe();
      return;
    case ElementType::NULL_VALUE:
      target = nullptr;
      return;
  }
}

}  // namespace

struct JsonText::Parsed {
  simdjson::dom::parser parser;
  Element root;
  bool valid = false;
  // Set instead of `root` for a valid text that the fast parser refuses.
  std::optional<Json> fallback;

  // `hasRoomBehind`: the parser may read ahead past the text's end.
  void read(std::string_view text, bool hasRoomBehind) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      text = "null";
      hasRoomBehind = false;
    }
    const simdjson::error_code error = parser.parse(text.data(), text.size(), !hasRoomBehind).get(root);
    valid = error == simdjson::SUCCESS;
    if (error == simdjson::NUMBER_ERROR) {
      // An integer beyond 64 bits is valid JSON that the fast parser refuses;
      // the general one reads it as a floating-point number.
      Json general = Json::parse(text.begin(), text.end(), nullptr, false);
      if (!general.is_discarded()) {
        fallback = std::move(general);
        valid = true;
      }
    }
  }
};

JsonText::JsonText(std::string_view text) {
  auto parsed = std::make_shared<Parsed>();
  parsed->read(text, false);
  parsed_ = std::move(parsed);
}

JsonText::JsonText(const QByteArray& text) {
  auto parsed = std::make_shared<Parsed>();
  parsed->read(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
               text.capacity() - text.size() >= kRoomBehind);
  parsed_ = std::move(parsed);
}

QByteArray JsonText::readBody(QIODevice& device) {
  QByteArray body;
  while (true) {
    qint64 wanted = device.bytesAvailable();
    if (wanted <= 0) {
      if (device.atEnd()) break;
      wanted = 16 * 1024;
    }
    const qsizetype start = body.size();
    const qsizetype needed = start + static_cast<qsizetype>(wanted) + kRoomBehind;
    if (body.capacity() < needed) body.reserve(std::max(needed, body.capacity() * 2));
    body.resize(start + static_cast<qsizetype>(wanted));
    const qint64 got = device.read(body.data() + start, wanted);
    body.resize(start + static_cast<qsizetype>(std::max<qint64>(got, 0)));
    if (got <= 0) break;
  }
  return body;
}

bool JsonText::isValid() const { return parsed_->valid; }

bool JsonText::isArray() const {
  if (parsed_->fallback) return parsed_->fallback->is_array();
  return parsed_->valid && parsed_->root.type() == ElementType::ARRAY;
}

std::size_t JsonText::size() const {
  if (!isArray()) return 0;
  if (parsed_->fallback) return parsed_->fallback->size();
  const simdjson::dom::array array = parsed_->root.get_array().value_unsafe();
  // The parser counts up to 0xFFFFFF items; past that they are counted here.
  if (array.size() < 0xFFFFFF) return array.size();
  std::size_t count = 0;
  for ([[maybe_unused]] const Element item : array) ++count;
  return count;
}

Json JsonText::toJson() const {
  if (!parsed_->valid) return Json(Json::value_t::discarded);
  if (parsed_->fallback) return *parsed_->fallback;
  Json result;
  fill(result, parsed_->root);
  return result;
}

void JsonText::forEachItem(const std::function<void(const Json&)>& visit) const {
  if (!isArray()) return;
  if (parsed_->fallback) {
    for (const Json& item : *parsed_->fallback) visit(item);
    return;
  }
  const simdjson::dom::array array = parsed_->root.get_array().value_unsafe();
  Json item;
  for (const Element element : array) {
    fill(item, element);
    visit(item);
  }
}

}  // namespace vt
