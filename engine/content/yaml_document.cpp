/*
 * Turns YAML text into a DataNode tree and back. ReadYamlFile loads the bytes and passes them to
 * ParseYaml, which checks the encoding, lets yaml-cpp parse and has Convert copy the result into
 * nodes that know their file and line. Failures are added to the ContentErrors and give a null
 * document. EmitYaml goes the other way, with Emit walking the tree recursively.
 */
#include "engine/content/yaml_document.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "engine/core/utf8.h"

namespace Engine {
namespace {

// Each node keeps the bare pointer to the file name, so the string must outlive the tree.
void Convert(const YAML::Node& from, DataNode& to, const std::string* file, int fallbackLine) {
  to.file = file;
  const int line = from.Mark().line;
  to.line = line >= 0 ? line + 1 : fallbackLine;
  switch (from.Type()) {
    case YAML::NodeType::Scalar:
      to.kind = DataNode::Kind::Scalar;
      to.text = from.Scalar();
      break;
    case YAML::NodeType::Sequence:
      to.kind = DataNode::Kind::List;
      to.items.resize(from.size());
      for (std::size_t i = 0; i < from.size(); ++i) Convert(from[i], to.items[i], file, to.line);
      break;
    case YAML::NodeType::Map:
      to.kind = DataNode::Kind::Map;
      to.keys.reserve(from.size());
      to.items.reserve(from.size());
      for (auto it = from.begin(); it != from.end(); ++it) {
        // keys[i] and items[i] form one entry, so both vectors grow together and keep the order in
        // which yaml-cpp yields the pairs.
        to.keys.emplace_back();
        to.items.emplace_back();
        Convert(it->first, to.keys.back(), file, to.line);
        Convert(it->second, to.items.back(), file, to.keys.back().line);
      }
      break;
    // Covers null and undefined nodes, so an empty text gives a document whose root is Null.
    default:
      to.kind = DataNode::Kind::Null;
      break;
  }
}

void Emit(YAML::Emitter& out, const DataNode& node) {
  switch (node.kind) {
    case DataNode::Kind::Null:
      out << YAML::Null;
      break;
    case DataNode::Kind::Scalar:
      // A text that would read as null, or an empty one, is quoted so that it reads back as a text.
      if (node.text.empty() || node.text == "~" || node.text == "null" || node.text == "Null" || node.text == "NULL") {
        out << YAML::DoubleQuoted << node.text;
      } else {
        out << node.text;
      }
      break;
    case DataNode::Kind::List: {
      // A list of scalars goes on one line, as in [1, 2, 3]; one that holds a list, map or null is
      // written in block style. all_of is true for an empty list, hence the separate test for
      // that.
      const bool flat = std::all_of(node.items.begin(), node.items.end(), [](auto& i) { return i.IsScalar(); });
      out << (flat && !node.items.empty() ? YAML::Flow : YAML::Block) << YAML::BeginSeq;
      for (const auto& item : node.items) Emit(out, item);
      out << YAML::EndSeq;
      break;
    }
    case DataNode::Kind::Map:
      out << YAML::BeginMap;
      for (std::size_t i = 0; i < node.items.size(); ++i) {
        out << YAML::Key;
        Emit(out, node.keys[i]);
        out << YAML::Value;
        Emit(out, node.items[i]);
      }
      out << YAML::EndMap;
      break;
  }
}

}  // namespace

std::shared_ptr<const DataDocument> ParseYaml(std::string_view text, std::string file, ContentErrors& errors) {
  auto document = std::make_shared<DataDocument>();
  // The name is moved into the document first, because the errors below and the nodes both refer
  // to it there.
  document->file = std::move(file);
  // yaml-cpp would read a byte that is no UTF-8 as U+FFFD and the content would load changed.
  if (const std::size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
    errors.Add(fmt::format("{}:{}: text: expected UTF-8, found the byte 0x{:02X}", document->file,
                           LineOfOffset(text, bad), static_cast<unsigned char>(text[bad])));
    return nullptr;
  }
  try {
    const YAML::Node root = YAML::Load(std::string(text));
    // The pointer goes to the string inside the shared document, so the nodes can use it as long
    // as the document lives.
    Convert(root, document->root, &document->file, 1);
  } catch (const YAML::Exception& e) {
    errors.Add(fmt::format("{}:{}: YAML: expected well-formed YAML, found {}", document->file, e.mark.line + 1, e.msg));
    return nullptr;
  }
  return document;
}

std::shared_ptr<const DataDocument> ReadYamlFile(const std::filesystem::path& path, std::string file,
                                                 ContentErrors& errors) {
  // Binary mode keeps the bytes as they are on disk, with no newline translation before the UTF-8
  // check.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.Add(fmt::format("{}:0: file: expected a readable file, found none at {}", file, path.string()));
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseYaml(text.str(), std::move(file), errors);
}

std::string EmitYaml(const DataNode& node) {
  YAML::Emitter out;
  out.SetIndent(2);
  Emit(out, node);
  std::string text = out.c_str();
  // The emitter does not end a finished document with a newline.
  text += '\n';
  return text;
}

}  // namespace Engine
