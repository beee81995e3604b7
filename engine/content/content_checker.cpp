/*
 * Tests that content survives a round trip: what a file builds is written as data, parsed and
 * built again, then written once more, and the two written forms must match. Check does this in a
 * world of its own for each template, scene and table of the catalogue, and CheckText does it for
 * one text in a world it is given. Problems gather in one ContentErrors, so checking goes on after
 * a file that does not load. The added rules run last, over the same catalogue.
 */
#include "engine/content/content_checker.h"

#include <fmt/format.h>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_writer.h"
#include "engine/content/yaml_document.h"

namespace Engine {
namespace {

// Made on the first call, so a rule added while another file's statics are being set up finds the
// list ready. It lasts for the program, and each Check runs the rules in the order they were
// added.
std::vector<ContentChecker::Rule>& Rules() {
  static std::vector<ContentChecker::Rule> rules;
  return rules;
}

/// Makes the template under an inactive holder, so nothing wakes, and writes it back.
DataNode MakeAndWrite(World& world, const Template& made) {
  Entity& holder = world.CreateEntity("ContentCheck");
  holder.SetActive(false);
  Entity& root = made.Instantiate(world, &holder);
  // WriteScene takes these flags as a separate list and matches them to the roots by index, so
  // they are gathered in the order of the template's children.
  std::vector<bool> kept;
  for (const auto& child : made.Root().children) kept.push_back(child.keepAcrossLoads);
  DataNode written = made.IsScene() ? ContentWriter::WriteScene(made.Root().name, root.Children(), kept)
                                    : ContentWriter::WriteTemplate(root);
  // The writer reads live entities, so `written` has to be complete before the holder goes.
  holder.Destroy();
  world.Frame();
  return written;
}

/// Makes what loaded, writes it back, loads that again and compares.
void CheckBuilt(World& world, AssetCatalogue& catalogue, const Template& made, const std::string& address,
                ContentErrors& errors) {
  const std::string file = address + ".yaml";
  try {
    // The first written form is the yardstick, not the author's text. Layout, and defaults the
    // writer leaves out such as a scale of [1, 1, 1], therefore never count as a difference.
    const DataNode first = MakeAndWrite(world, made);
    ContentErrors again;
    auto document = ParseYaml(EmitYaml(first), file + " (written back)", again);
    auto reloaded = document ? Template::Build(document, address, catalogue, again) : nullptr;
    if (!reloaded) {
      for (const auto& message : again.Messages()) errors.Add(message);
      return;
    }
    const DataNode second = MakeAndWrite(world, *reloaded);
    std::string where;
    if (!SameData(first, second, &where)) {
      errors.Add(fmt::format("{}:1: written back: expected the same data, found a difference at {}", file, where));
    }
  } catch (const std::exception& e) {
    // A throw while building or writing becomes one error of this file, and the caller goes on to
    // the next address.
    errors.Add(fmt::format("{}:1: instance: expected it to build, found an error: {}", file, e.what()));
  }
}

void CheckTemplate(World& world, AssetCatalogue& catalogue, const std::string& address, ContentErrors& errors) {
  std::shared_ptr<const Template> made;
  try {
    made = catalogue.GetTemplate(address);
  } catch (const ContentError& e) {
    for (const auto& message : e.Messages()) errors.Add(message);
    return;
  }
  CheckBuilt(world, catalogue, *made, address, errors);
}

void CheckTableDocument(const DataDocument* document, ContentErrors& errors) {
  if (!document) return;
  const std::string& file = document->file;
  const DataNode* row = document->root.Find("row");
  const RowTypes::Entry* entry = row && row->IsScalar() ? RowTypes::Find(row->text) : nullptr;
  if (!entry) {
    // Without a row entry the error points at the root, so that it still carries a file and a
    // line.
    errors.At(row ? *row : document->root, "row", "the name of a registered row type",
              row ? row->Describe() : "nothing");
    return;
  }
  DataNode first;
  if (!entry->roundTrip(*document, errors, first)) return;
  ContentErrors again;
  auto rewritten = ParseYaml(EmitYaml(first), file + " (written back)", again);
  DataNode second;
  // The second reading collects its errors in `again`, whose lines belong to the emitted text; the
  // "(written back)" in the file name tells the two apart.
  if (!rewritten || !entry->roundTrip(*rewritten, again, second)) {
    errors.Append(again);
    return;
  }
  std::string where;
  if (!SameData(first, second, &where)) {
    errors.Add(fmt::format("{}:1: written back: expected the same data, found a difference at {}", file, where));
  }
}

}  // namespace

void ContentChecker::CheckText(World& world, AssetCatalogue& catalogue, const std::string& address,
                               std::string_view text, ContentErrors& errors) {
  auto document = ParseYaml(text, address + ".yaml", errors);
  if (!document) return;
  if (address.ends_with(".table")) {
    CheckTableDocument(document.get(), errors);
    return;
  }
  auto made = Template::Build(document, address, catalogue, errors);
  if (made) CheckBuilt(world, catalogue, *made, address, errors);
}

void ContentChecker::AddRule(Rule rule) { Rules().push_back(std::move(rule)); }

ContentReport ContentChecker::Check(const std::filesystem::path& root) {
  ContentReport report;
  WorldOptions options;
  options.fixedDeltaTime = 1.0 / 60.0;
  options.clock = std::make_unique<ManualClock>();
  World world(std::move(options));
  auto& catalogue = world.AddSystem<AssetCatalogue>(world, root);
  ContentErrors errors;
  for (const std::string& address : catalogue.Addresses()) {
    // The address keeps its kind as a suffix and the file adds ".yaml": "Wolf.prefab" is read from
    // "Wolf.prefab.yaml". Files are counted before they are checked, so a broken one is in the
    // totals too.
    if (address.ends_with(".prefab") || address.ends_with(".scene")) {
      (address.ends_with(".scene") ? report.scenes : report.templates) += 1;
      CheckTemplate(world, catalogue, address, errors);
    } else if (address.ends_with(".table")) {
      ++report.tables;
      CheckTableDocument(ReadYamlFile(root / (address + ".yaml"), address + ".yaml", errors).get(), errors);
    }
  }
  for (const Rule& rule : Rules()) rule(catalogue, errors);
  report.errors = errors.Messages();
  return report;
}

}  // namespace Engine
