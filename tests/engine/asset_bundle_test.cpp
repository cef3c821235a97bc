// Opening bundles: object trees, registered components, assets by name and class, unloading, and
// the faults of a bad bundle, each a load error with a text and nothing left behind.
#include "engine/asset_bundle.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/bundle_archive.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/text_asset.h"
#include "engine/texture.h"
#include "tests/support/bundle_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::MakeBundleBytes;
using testsupport::ZipEntry;

// A component only this test registers.
class TestBeacon : public Component {
 public:
  // The tests look at beacons on instantiated copies rather than on the bundle's own tree, so the
  // fields below are checked after a clone and not just after the read.
  COMPONENT_CLONE(TestBeacon)
  float strength = 0.0f;
  std::string label;
  std::shared_ptr<Texture2D> texture;
};

// Must run before CarBundle() is opened: Body and Spare both carry a TestBeacon, and a component
// type missing from the registry fails the whole open, as the 'Rocket' case below shows.
void RegisterTestBeacon() {
  ComponentRegistry::Register<TestBeacon>(
      "TestBeacon", [](TestBeacon& beacon, const Json& fields, BundleReadContext& context) {
        // Spare's beacon gives neither strength, label nor texture and the bundle still opens, so
        // a field left out is no fault here.
        beacon.strength = context.Float(fields, "strength", 1.0f);
        beacon.label = context.String(fields, "label");
        // The look-up is made just when the field is present, because a name that resolves to
        // nothing fails the open. The second argument is the word used in that error: a texture of
        // "nowhere" gives "missing texture 'nowhere'".
        if (fields.contains("texture"))
          beacon.texture = context.Asset<Texture2D>(context.String(fields, "texture"), "texture");
        // A bad field is recorded in the context instead of stopping this function, so the outcome
        // is asked for once, after all the fields have been read.
        return !context.failed();
      });
}

// Zip entries hold their content as strings, so the image bytes are copied over one by one. Zero
// bytes survive because the string is built from a range and not from a C string.
std::string PngText(uint32_t w, uint32_t h) {
  const auto png = testsupport::MakePng(w, h);
  return {png.begin(), png.end()};
}

// The order of the assets is part of the contract with the tests: 0 is stripe, 1 notes, 2 Car and
// 3 Crate. The bad-bundle cases patch the manifest by these indexes, and the name list is compared
// in this order.
Json CarManifest() {
  // The arguments after the text are the parser callback, exceptions on and comments off, so a
  // slip in this text throws at once instead of passing a discarded value on to the tests.
  return Json::parse(R"({
    "name": "car_test",
    "mainAsset": "Car",
    "assets": [
      {"name": "stripe", "type": "Texture2D", "file": "images/stripe.png"},
      {"name": "notes", "type": "TextAsset", "text": "fast"},
      {"name": "Car", "type": "GameObject", "object": {
        "name": "Car", "layer": 8,
        "children": [
          {"name": "Body", "position": [0, 0.5, 1], "rotation": [0, 90, 0], "scale": [2, 2, 2],
           "tag": "Player",
           "components": [{"type": "TestBeacon", "strength": 2.5, "label": "front",
                           "texture": "stripe"}],
           "children": [{"name": "Hood", "position": [0, 0, 1], "layer": 9}]},
          {"name": "Spare", "active": false,
           "components": [{"type": "TestBeacon", "enabled": false}]}
        ]}},
      {"name": "Crate", "type": "GameObject", "object": {"name": "Crate"}}
    ]})",
                     nullptr, true, false);
}

// The image is 4 wide and 2 high so that a swap of width and height would show in the texture
// checks.
std::string CarBundle() {
  return MakeBundleBytes(CarManifest(), {{"images/stripe.png", PngText(4, 2)}});
}

// Patches the size an entry claims in both its local and its central header.
std::string WithClaimedSize(std::string zip, uint32_t size) {
  // Overwrites four bytes in place, so the zip keeps its length and its offsets stay valid. The
  // bytes go in host order, which matches the zip format on a little-endian machine.
  const auto put = [&](size_t at) { std::memcpy(zip.data() + at, &size, 4); };
  // A local header starts with this signature and has its uncompressed size 22 bytes in. The
  // search resumes 4 bytes on, past the signature just handled.
  for (size_t at = zip.find("PK\x03\x04"); at != std::string::npos; at = zip.find("PK\x03\x04", at + 4))
    put(at + 22);
  // The central header carries one more two-byte field near its start, so the same size sits at 24
  // instead of 22. Both copies are patched so that the claim is consistent whichever one a reader
  // believes.
  for (size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4))
    put(at + 24);
  return zip;
}

// Writes exactly the entries given, with no manifest added, which lets a case leave out or spoil
// manifest.json. The result is read back before the temporary folder is destroyed, since the
// return value is built first.
std::string StoredZip(const std::vector<ZipEntry>& entries) {
  testsupport::TempDir folder;
  testsupport::WriteZip(folder.path() / "b.zip", entries, true);
  return testsupport::ReadFileText(folder.path() / "b.zip");
}

TEST(AssetBundleTest, PackedTreeInstantiatesWithNamesLayersPosesAndComponents) {
  Engine engine;
  RegisterTestBeacon();
  std::string error;
  auto bundle = AssetBundle::LoadFromMemory(CarBundle(), error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->name(), "car_test");
  // Names come back in manifest order, not sorted: "Car" stands after "notes".
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"stripe", "notes", "Car", "Crate"}));

  GameObject* templ = bundle->mainAsset().As<GameObject>();
  ASSERT_NE(templ, nullptr);
  EXPECT_FALSE(templ->activeSelf());  // a template: only its copies run
  EXPECT_TRUE(templ->keptAcrossLoads());

  // The copy is active although its template is not, so instantiating must not carry over the
  // template's inactive state. Spare, which the manifest itself marks inactive, stays inactive in
  // the copy.
  GameObject* car = GameObject::Instantiate(templ);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->activeInHierarchy());
  EXPECT_EQ(car->name(), "Car");
  EXPECT_EQ(car->layer(), 8);
  Transform* body = car->transform()->Find("Body");
  // A path is walked from the transform it is called on, one child name per slash, so Hood is
  // reached through Body.
  Transform* hood = car->transform()->Find("Body/Hood");
  Transform* spare = car->transform()->Find("Spare");
  ASSERT_TRUE(body && hood && spare);
  EXPECT_EQ(body->gameObject()->tag(), "Player");
  // Body states no layer and gets 0, not the 8 of its parent Car: layers are not inherited down
  // the tree.
  EXPECT_EQ(body->gameObject()->layer(), 0);
  EXPECT_EQ(hood->gameObject()->layer(), 9);
  EXPECT_FALSE(spare->gameObject()->activeSelf());
  // Hood: one unit forward of a body turned 90 degrees about y and scaled 2: x = 2, z = 1.
  const Vector3 hoodWorld = hood->position();
  // Hood's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0),
  // then moved by Body's (0, 0.5, 1) to (2, 0.5, 1).
  EXPECT_NEAR(hoodWorld.x, 2.0f, 1e-5f);
  EXPECT_NEAR(hoodWorld.y, 0.5f, 1e-5f);
  EXPECT_NEAR(hoodWorld.z, 1.0f, 1e-5f);
  // Hood gives no scale of its own, so its world scale is 1 times Body's 2.
  EXPECT_NEAR(hood->lossyScale().x, 2.0f, 1e-5f);

  auto* beacon = body->gameObject()->GetComponent<TestBeacon>();
  ASSERT_NE(beacon, nullptr);
  EXPECT_FLOAT_EQ(beacon->strength, 2.5f);
  EXPECT_EQ(beacon->label, "front");
  ASSERT_TRUE(beacon->texture);
  // Compares the pointers, not the pixels: the copied component shares the bundle's texture
  // instead of getting a duplicate.
  EXPECT_EQ(beacon->texture, bundle->Load<Texture2D>("stripe"));
  EXPECT_EQ(beacon->texture->width(), 4);
  EXPECT_EQ(beacon->texture->height(), 2);
  EXPECT_FALSE(spare->gameObject()->GetComponent<TestBeacon>()->enabled());
}

// Covers how assets are handed out and what survives Unload(false). What was loaded before the
// unload is used again after it, so the order of the steps below matters.
TEST(AssetBundleTest, LoadsByNameAndClassAsyncAndUnloadKeepsWhatWasHandedOut) {
  Engine engine;
  RegisterTestBeacon();
  std::string error;
  auto bundle = AssetBundle::LoadFromMemory(CarBundle(), error);
  ASSERT_TRUE(bundle) << error;

  EXPECT_EQ(bundle->Load<TextAsset>("notes")->text(), "fast");
  EXPECT_EQ(bundle->Load<GameObject>("notes"), nullptr);  // another class
  EXPECT_FALSE(bundle->Load("missing"));
  EXPECT_TRUE(bundle->Contains("Crate"));
  // Filtering by class keeps manifest order, so Car comes before Crate. This call also hands out
  // both trees, which is why they outlive the unload below.
  const auto trees = bundle->LoadAll<GameObject>();
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0]->name(), "Car");
  EXPECT_EQ(trees[1]->name(), "Crate");
  EXPECT_EQ(bundle->LoadAll<Texture2D>().size(), 1u);
  EXPECT_EQ(bundle->LoadAll().size(), 4u);

  // The request is not done on return even though the bundle is already in memory; it completes
  // during the next frame.
  auto request = bundle->LoadAsync("stripe");
  EXPECT_FALSE(request->isDone());
  engine.RunFrame();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->asset().As<Texture2D>()->name, "stripe");

  // The instance and the texture are both taken before the unload, because afterwards the bundle
  // answers look-ups with nothing.
  GameObject* car = GameObject::Instantiate(bundle->Load<GameObject>("Car"));
  auto texture = bundle->Load<Texture2D>("stripe");
  bundle->Unload(false);
  EXPECT_TRUE(bundle->unloaded());
  EXPECT_FALSE(bundle->mainAsset());
  EXPECT_FALSE(bundle->Load("Car"));
  // The instance and the assets already loaded stay usable.
  ASSERT_TRUE(car->handle());
  EXPECT_EQ(car->transform()->Find("Body")->gameObject()->GetComponent<TestBeacon>()->texture,
            texture);
  ASSERT_NE(trees[0], nullptr);
  // A template that had been handed out can still be copied after its bundle is unloaded.
  EXPECT_TRUE(GameObject::Instantiate(trees[0]));
}

TEST(AssetBundleTest, UnloadAllObjectsDestroysTheTreesButNotTheirCopies) {
  Engine engine;
  RegisterTestBeacon();
  std::string error;
  auto bundle = AssetBundle::LoadFromMemory(CarBundle(), error);
  ASSERT_TRUE(bundle) << error;
  GameObject* templ = bundle->mainAsset().As<GameObject>();
  // Handles are kept instead of raw pointers because they can still be asked about an object once
  // it is destroyed, when they turn false.
  Handle<GameObject> templHandle = templ->handle();
  Handle<GameObject> crate = bundle->Load<GameObject>("Crate")->handle();
  Handle<GameObject> copy = GameObject::Instantiate(templ)->handle();
  // With true, even trees that were handed out go: both templates were loaded above and both
  // handles end up empty. The copy is an object of its own and keeps its whole tree.
  bundle->Unload(true);
  EXPECT_FALSE(templHandle);
  EXPECT_FALSE(crate);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->transform()->Find("Body/Hood"));
}

TEST(AssetBundleTest, UnloadWithoutObjectsDestroysTreesNeverHandedOut) {
  Engine engine;
  RegisterTestBeacon();
  std::string error;
  auto bundle = AssetBundle::LoadFromMemory(CarBundle(), error);
  ASSERT_TRUE(bundle) << error;
  // Counted after the open, so both template trees are included.
  const size_t before = engine.objectCount();
  // Taking the main asset counts as handing it out, which is what spares the Car tree below. Crate
  // is deliberately not asked for.
  Handle<GameObject> car = bundle->mainAsset().As<GameObject>()->handle();
  bundle->Unload(false);
  EXPECT_TRUE(car);
  // Crate is a single object without children, so exactly one goes, while Car with Body, Hood and
  // Spare stays.
  EXPECT_EQ(engine.objectCount(), before - 1);  // the crate's tree, never loaded, went
}

TEST(AssetBundleTest, BadBundlesFailWithATextAndLeaveNothing) {
  Engine engine;
  RegisterTestBeacon();
  // Lowers the image bound so that a 65 by 2 picture is enough to break it, while the 4 by 2
  // stripe of the other cases still passes.
  Settings::Set("texture.max_side", "64");
  const std::string good = CarBundle();
  // Each case starts from a fresh manifest and changes one thing, so a failure can be put down to
  // that change alone.
  const auto manifestWith = [](const std::function<void(Json&)>& change) {
    Json manifest = CarManifest();
    change(manifest);
    return MakeBundleBytes(manifest, {{"images/stripe.png", PngText(4, 2)}});
  };
  // A complete manifest with no assets, for the cases whose fault lies elsewhere in the zip.
  // StoredZip adds nothing, so format and version have to be spelled out here.
  const std::string manifestText = Json{{"format", "velocare-bundle"}, {"formatVersion", 1},
                                        {"assets", Json::array()}}.dump();
  // The expected text is a part of the message, not the whole of it, so a case pins down the
  // reason and leaves the rest of the wording free.
  struct Case {
    const char* what;
    std::string bytes;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"empty", "", "no bytes"},
      {"truncated zip", good.substr(0, good.size() / 2), "bad zip"},
      {"corrupt zip", std::string(good.size(), 'x'), "bad zip"},
      {"an HTML page", "<html><body>Service moved</body></html>", "bad zip"},
      {"no manifest", StoredZip({{"readme.txt", "hi"}}),
       "no manifest.json"},
      {"manifest not JSON", StoredZip({{"manifest.json", "{nope"}}), "not JSON"},
      {"wrong format", StoredZip({{"manifest.json", R"({"format": "other", "assets": []})"}}),
       "\"format\" must be"},
      {"future format", StoredZip({{"manifest.json",
                                    R"({"format": "velocare-bundle", "formatVersion": 9, "assets": []})"}}),
       "format version 9"},
      {"unregistered component",
       manifestWith([](Json& m) { m["assets"][2]["object"]["components"] = {{{"type", "Rocket"}}}; }),
       "unregistered component type 'Rocket'"},
      {"unregistered asset type", manifestWith([](Json& m) { m["assets"][1]["type"] = "Script"; }),
       "unregistered asset type 'Script'"},
      {"missing file",
       manifestWith([](Json& m) { m["assets"][0]["file"] = "images/gone.png"; }),
       "missing file 'images/gone.png'"},
      {"missing referenced asset",
       manifestWith([](Json& m) {
         // The path leads to the beacon on Body. The expected message spells out the same route,
         // from the asset through each object to the component, so that the author of a bundle can
         // find the spot.
         m["assets"][2]["object"]["children"][0]["components"][0]["texture"] = "nowhere";
       }),
       "asset 'Car' > object 'Car' > object 'Body' > component 'TestBeacon': missing texture 'nowhere'"},
      {"missing main asset", manifestWith([](Json& m) { m["mainAsset"] = "Truck"; }),
       "main asset 'Truck' is not in the bundle"},
      {"asset named twice", manifestWith([](Json& m) { m["assets"][3]["name"] = "Car"; }),
       "named twice"},
      {"layer out of range",
       manifestWith([](Json& m) { m["assets"][2]["object"]["layer"] = 40; }), "outside 0..31"},
      {"absolute entry name", StoredZip({{"manifest.json", manifestText}, {"/etc/x", "1"}}),
       "absolute entry name"},
      {"parent entry name", StoredZip({{"manifest.json", manifestText}, {"a/../../x", "1"}}),
       "leaves its folder"},
      {"entry claiming 2 GiB", WithClaimedSize(StoredZip({{"manifest.json", manifestText}}), 0x7fffffffu),
       "over the limit"},
      {"image over its bounds",
       MakeBundleBytes(CarManifest(), {{"images/stripe.png", PngText(65, 2)}}),
       "image side over the limit"},
  };
  const size_t objectsBefore = engine.objectCount();
  for (const Case& c : cases) {
    std::string error;
    auto bundle = AssetBundle::LoadFromMemory(c.bytes, error);
    EXPECT_FALSE(bundle) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    // Checked after each case and not once at the end, so that a leftover object is reported
    // against the bundle that caused it.
    EXPECT_EQ(engine.objectCount(), objectsBefore) << c.what;
  }
}

TEST(AssetBundleTest, EveryCutOrDamagedCopyOfABundleFailsCleanly) {
  Engine engine;
  RegisterTestBeacon();
  const std::string good = CarBundle();
  // Tries the lengths 0, 7, 14 and so on, stopping short of the full size. A zip ends with its
  // directory's end record, so each cut loses at least part of that.
  for (size_t length = 0; length < good.size(); length += 7) {
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(good.substr(0, length), error)) << length;
    EXPECT_FALSE(error.empty()) << length;
  }
  // A damaged byte either fails the open with a text or (in a part nothing reads) changes nothing.
  for (size_t at = 0; at < good.size(); at += 5) {
    std::string damaged = good;
    // The mask is not zero, so the byte is sure to differ from the original.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
    std::string error;
    auto bundle = AssetBundle::LoadFromMemory(damaged, error);
    // Demands exactly one of the two outcomes: no bundle with an error text, or a bundle with an
    // empty one. If the bundle is null the left side is true, so error.empty() has to be false,
    // and the other way round.
    EXPECT_NE(bundle == nullptr, error.empty()) << at;
    // Copies that still open have their trees destroyed here; otherwise the final count of 0 could
    // not hold.
    if (bundle) bundle->Unload(true);
  }
  engine.RunFrame();
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(AssetBundleTest, TreesDeeperOrLargerThanTheBoundsAreRefused) {
  Engine engine;
  Json node = {{"name", "leaf"}};
  // Wraps the leaf 70 times, which makes a chain of 71 objects, well past the bound of 64.
  for (int i = 0; i < 70; ++i) node = Json{{"name", "n"}, {"children", Json::array({node})}};
  std::string error;
  EXPECT_FALSE(AssetBundle::LoadFromMemory(
      MakeBundleBytes({{"assets", {{{"name", "Deep"}, {"type", "GameObject"}, {"object", node}}}}}),
      error));
  EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;

  // Nesting beyond what any tree needs is refused before it is parsed.
  const std::string deepJson = R"({"format": "velocare-bundle", "formatVersion": 1, "x": ")" +
                               std::string(300, '[') + R"(", "assets": )" + std::string(300, '[') +
                               std::string(300, ']') + "}";
  // The brackets in "x" are ordinary text inside a string, while those in "assets" are 300 real
  // nested arrays. The message speaks of the manifest, which tells this refusal apart from the one
  // for a deep object tree above.
  EXPECT_FALSE(AssetBundle::LoadFromMemory(StoredZip({{"manifest.json", deepJson}}), error));
  EXPECT_NE(error.find("bad bundle manifest: nested deeper than 64 levels"), std::string::npos)
      << error;

  // The bound is inclusive: 101 objects are refused and leave nothing behind, and 100 still open.
  Settings::Set("bundle.max_objects", "100");
  EXPECT_FALSE(AssetBundle::LoadFromMemory(MakeBundleBytes(testsupport::ManyObjectManifest(101)), error));
  EXPECT_NE(error.find("more than 100 objects"), std::string::npos) << error;
  EXPECT_EQ(engine.objectCount(), 0u);
  EXPECT_TRUE(AssetBundle::LoadFromMemory(MakeBundleBytes(testsupport::ManyObjectManifest(100)), error))
      << error;
}

TEST(BundleArchiveTest, EntryNamesMustBePlainRelativePaths) {
  // An empty result means the name is accepted. A single trailing slash is allowed, since that is
  // how a zip names a folder.
  for (const char* good : {"manifest.json", "images/a.png", "a/b/c.txt", "folder/"}) {
    EXPECT_EQ(BundleArchive::CheckEntryName(good), "") << good;
  }
  // Covers an empty name, absolute paths, parent steps at the start, in the middle and alone, "."
  // and empty parts, backslashes and a drive letter. "a//b" is refused although "folder/" passes.
  for (const char* bad : {"", "/abs", "../up", "a/../../b", "a/./b", "a//b", "a\\b", "C:x", ".."}) {
    EXPECT_NE(BundleArchive::CheckEntryName(bad), "") << bad;
  }
}

}  // namespace
