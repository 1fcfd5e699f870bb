// The dressed character: the art every item names, the skins' palettes, the
// rig's item layers in each view, the look a scene dresses, the face cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/MainParameter.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Art.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Debug.hpp"
#include "player/AnimalRig.hpp"
#include "player/AnimatorController.hpp"
#include "player/CharactorControl.hpp"
#include "player/ExampleSwapMaterials.hpp"
#include "player/ItemCatalogue.hpp"
#include "player/Skin_ItemChange.hpp"

namespace fs = std::filesystem;

namespace {
const fs::path kArt = fs::path(DIGDUEL_SOURCE_DIR) / "assets" / "art";

// A file that cannot be opened gives an empty string and no error, so the caller notices only
// through what it then fails to find.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// An empty name resolves to the art folder itself, which is not a regular file, so an item without
// art answers false.
bool ArtExists(const std::string& art) { return fs::is_regular_file(kArt / art); }

// Every "#rrggbb" written in the files of a folder.
std::set<std::string> ColoursIn(const fs::path& folder) {
  // Looks at the files directly in the folder and not in folders below it. The colours are kept
  // without the '#', which is also the form of the palette keys they are compared with.
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string s = Read(e.path());
    // Only the first character after the '#' is tested, which passes over references such as
    // "#shadow"; the length test comes before it and keeps both the read and the six-character cut
    // inside the text.
    for (size_t i = s.find('#'); i != std::string::npos; i = s.find('#', i + 1))
      if (i + 7 <= s.size() && std::isxdigit((unsigned char)s[i + 1])) {
        std::string c = s.substr(i + 1, 6);
        // Lower case makes "#FFAA00" and "#ffaa00" one entry.
        for (auto& ch : c) ch = char(std::tolower((unsigned char)ch));
        out.insert(c);
      }
  }
  return out;
}
}  // namespace

// Item 0 means nothing worn, or the animal's own colours for a skin, and is written as an empty
// art name. The weapon is the exception: its item 0 is a real picture, which is why only the
// weapon loop starts at 0.
TEST(ItemArt, EveryItemHasItsArtAndItem0IsTheStartingLook) {
  EXPECT_EQ(ItemCatalogue::HeadArt(0, false), "");
  EXPECT_EQ(ItemCatalogue::HeadArt(0, true), "");
  for (bool side : {false, true})
    for (bool over : {false, true}) EXPECT_EQ(ItemCatalogue::BagArt(0, side, over), "");
  EXPECT_EQ(ItemCatalogue::WeaponArt(0), "animals/common/pickaxe.svg");
  EXPECT_EQ(ItemCatalogue::SkinPalette(1, 0), "");
  for (int i = 1; i < ItemCatalogue::kHeadCount; ++i)
    for (bool side : {false, true}) {
      const std::string art = ItemCatalogue::HeadArt(i, side);
      EXPECT_TRUE(ArtExists(art)) << "head wear " << i << ": " << art;
    }
  for (int i = 1; i < ItemCatalogue::kBagCount; ++i)
    for (bool side : {false, true}) {
      // A bag may draw under the body, over it or both, and an empty name marks a layer it does
      // not use. Bag 5 seen from the front has only the under layer, bag 1 only the over layer.
      // Both empty would make the bag invisible in that view.
      int layers = 0;
      for (bool over : {false, true}) {
        const std::string art = ItemCatalogue::BagArt(i, side, over);
        if (art.empty()) continue;
        ++layers;
        EXPECT_TRUE(ArtExists(art)) << "bag " << i << ": " << art;
      }
      EXPECT_GE(layers, 1) << "bag " << i << " shows nothing " << (side ? "from the side" : "from the front");
    }
  for (int i = 0; i < ItemCatalogue::kWeaponCount; ++i)
    EXPECT_TRUE(ArtExists(ItemCatalogue::WeaponArt(i))) << "weapon " << i;
  // Every file in the item folders is one the catalogue names.
  std::set<std::string> named;
  // Unused bag layers put an empty string into the set, which is harmless because no file has that
  // path. The bound is a plain number, so it has to grow when head wear or bags are added beyond
  // 13; weapons are held to their own count.
  for (int i = 1; i < 14; ++i) {
    for (bool side : {false, true}) {
      named.insert(ItemCatalogue::HeadArt(i, side));
      for (bool over : {false, true}) named.insert(ItemCatalogue::BagArt(i, side, over));
    }
    if (i < ItemCatalogue::kWeaponCount) named.insert(ItemCatalogue::WeaponArt(i));
  }
  // The check in the other direction, from file to item. The path is made relative to the art
  // folder because the catalogue's names start there, as in "items/head/03_front.svg".
  for (const auto& e : fs::recursive_directory_iterator(kArt / "items"))
    if (e.is_regular_file() && e.path().extension() == ".svg")
      EXPECT_TRUE(named.count(fs::relative(e.path(), kArt).string())) << e.path() << " is drawn by no item";
}

TEST(ItemArt, SkinsArePalettesOfTheirAnimalsOwnColoursAndAllDiffer) {
  // The palettes are static and shared by the whole test program, so they are cleared before
  // loading and again at the end.
  eng::Art::Clear();
  std::string error;
  ASSERT_TRUE(eng::Art::LoadPalettes(Read(kArt / "palettes.json"), "palettes.json", &error)) << error;
  for (int kind = 0; kind < ItemCatalogue::kKinds; ++kind) {
    const std::string animal = AnimalRig::KindFolder(kind);
    SCOPED_TRACE(animal);
    // A palette maps a drawn colour to its replacement, so an entry for a colour that the animal's
    // files do not contain would change nothing.
    const std::set<std::string> drawn = ColoursIn(kArt / "animals" / animal);
    // Holds whole colour maps, so two skins with the same recolouring are caught even when their
    // names differ. Both sets are made anew for each animal: skins of different animals may share
    // a name.
    std::set<std::map<std::string, std::string>> seen;
    std::set<std::string> names;
    for (int i = 1; i < ItemCatalogue::kSkinCount; ++i) {
      const std::string name = ItemCatalogue::SkinPalette(kind, i);
      const eng::Palette* p = eng::Art::FindPalette(name);
      // An ASSERT and not an EXPECT, because the pointer is followed on the next line.
      ASSERT_NE(p, nullptr) << name;
      for (const auto& [from, to] : p->colours)
        EXPECT_TRUE(drawn.count(from)) << name << " recolours #" << from << ", which the " << animal << " never draws";
      EXPECT_TRUE(seen.insert(p->colours).second) << name << " looks like another skin";
      EXPECT_TRUE(names.insert(ItemCatalogue::SkinName(kind, i)).second) << "two skins named " << ItemCatalogue::SkinName(kind, i);
    }
  }
  eng::Art::Clear();
}

namespace {
// One animal on its own, dressed, in a world without a board.
struct RigFixture {
  // No frame is run here. The test sets the items and the skin on `rig` first and then steps the
  // world, so the rig meets them in its first frame.
  RigFixture(int kind, float facing) {
    eng::Debug::SetEcho(false);
    eng::GameObject* m = world.CreateObject("model");
    m->transform().SetLocalEulerAngles({0.f, facing, 0.f});
    animator = m->AddComponent<eng::Animator>();
    animator->SetController(AnimalRig::CharacterController());
    rig = m->AddComponent<AnimalRig>();
    rig->animal = AnimalRig::KindFolder(kind);
  }
  // Searches the whole world by name and gives null when the object or its renderer is missing.
  // That is enough with one animal per world; a second one would make the part names ambiguous.
  eng::SpriteRenderer* Part(const std::string& name) {
    eng::GameObject* o = world.Find(name);
    return o ? o->GetComponent<eng::SpriteRenderer>() : nullptr;
  }
  // The art a part draws, empty when it is hidden.
  std::string Drawn(const std::string& name) {
    eng::SpriteRenderer* sr = Part(name);
    // A missing part and a disabled one both read as empty, so a test for "" does not tell them
    // apart.
    return sr && sr->enabled() ? sr->sprite.art : "";
  }
  eng::World world{1};
  eng::Animator* animator = nullptr;
  AnimalRig* rig = nullptr;
};
}  // namespace

TEST(AnimalRigItems, TheItemsAndTheSkinInEachView) {
  // An empty picture name in a case means that the layer must not be drawn in that view.
  struct Case {
    const char* name;
    float facing;
    int head, bag;
    const char* hat;
    const char* bagBack;
    const char* bagFront;
  };
  // Bag 1 has only a front layer when seen from the front but both layers from the side, while bag
  // 5 has only a back layer in either view. Together with the case without a hat, the table covers
  // each layer both shown and hidden.
  const Case cases[] = {
      {"the front", CharactorControl::kFaceCamera, 3, 1, "items/head/03_front.svg", "", "items/bag/01_front_over.svg"},
      {"walking right", CharactorControl::kFaceRight, 3, 1, "items/head/03_side.svg", "items/bag/01_side_under.svg",
       "items/bag/01_side_over.svg"},
      {"walking left", CharactorControl::kFaceLeft, 5, 5, "items/head/05_side.svg", "items/bag/05_side_under.svg", ""},
      {"wings from the front", CharactorControl::kFaceCamera, 0, 5, "", "items/bag/05_front_under.svg", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kind 1 is the cat, the animal that the palette cat_skin_7 belongs to.
    RigFixture f(1, c.facing);
    f.rig->head = c.head;
    f.rig->bag = c.bag;
    f.rig->weapon = 4;
    f.rig->skin = "cat_skin_7";
    f.world.StepFrames(2);
    EXPECT_EQ(f.Drawn("hat"), c.hat);
    EXPECT_EQ(f.Drawn("bagBack"), c.bagBack);
    EXPECT_EQ(f.Drawn("bagFront"), c.bagFront);
    EXPECT_EQ(f.Part("head")->sprite.variant, "cat_skin_7");
    EXPECT_EQ(f.Part("earFront")->sprite.variant, "cat_skin_7");
    EXPECT_EQ(f.Part("eyes")->sprite.variant, "") << "the eyes keep their colours";
    EXPECT_EQ(f.Part("hat")->sprite.variant, "") << "so do the items";
    // The weapon shows only in a swing, unless it is held.
    EXPECT_EQ(f.Drawn("tool"), "");
    f.rig->holdTool = true;
    f.world.StepFrames(1);
    EXPECT_EQ(f.Drawn("tool"), "items/weapon/04.svg");
    // Head wear draws over the face, a bag's back layer under the body, its
    // front layer over it (in the order the draw list sorts: order, then making).
    auto over = [&](const char* a, const char* b) {
      const eng::SpriteRenderer *x = f.Part(a), *y = f.Part(b);
      // Pairs compare by sortingOrder first, and serial decides only between equals: of two parts
      // with the same order, the one made later is on top.
      return std::make_pair(x->sortingOrder, x->serial()) > std::make_pair(y->sortingOrder, y->serial());
    };
    // The star reads the first character, which is zero for an empty name, so a layer that is
    // hidden in this view is not compared.
    if (*c.hat) EXPECT_TRUE(over("hat", "eyes"));
    if (*c.hat) EXPECT_TRUE(over("hat", "earFront"));
    if (*c.bagBack) EXPECT_TRUE(over("body", "bagBack"));
    if (*c.bagFront) EXPECT_TRUE(over("bagFront", "body"));
    if (*c.bagFront) EXPECT_TRUE(over("head", "bagFront"));
  }
}

TEST(AnimalRigItems, HeadWearFollowsTheHeadThroughThePoses) {
  RigFixture f(0, CharactorControl::kFaceCamera);
  f.rig->head = 10;
  f.world.StepFrames(2);
  // Measures the hat relative to the head, so a movement of the whole character cancels out.
  auto hatFromHead = [&] {
    return f.Part("hat")->transform().position() - f.Part("head")->transform().position();
  };
  const glm::vec3 idle = hatFromHead();
  const float idleHeadY = f.Part("head")->transform().position().y;
  EXPECT_GT(idle.y, 0.3f) << "on top of the head";
  // Victory bounces the whole character; the hat stays where it sits on the head.
  f.animator->SetInteger("StateNum", CharactorControl::kVictory);
  f.world.StepSeconds(0.2);
  EXPECT_NEAR(glm::length(hatFromHead() - idle), 0.f, 0.02f);
  // Shows that the pose really changed. On a character standing still the offset check above would
  // pass without proving anything.
  EXPECT_GT(f.Part("head")->transform().position().y, idleHeadY + 0.05f) << "the victory bounce lifts the head";
}

namespace {
// A save held in memory. It is a component as well as a SaveView, so it lives on an object of the
// world and the test can take it away by destroying that object. Both answers come from the one
// `look`, so the chosen animal and its items cannot disagree.
class FakeSave : public eng::Component, public SaveView {
 public:
  CharacterLook look;
  int ChosenCharacter() const override { return look.typePlayer; }
  CharacterLook EquippedLook() const override { return look; }
};
}  // namespace

TEST(Skin_ItemChange, DressesTheChosenCharacterFromTheSave) {
  eng::World world{1};
  eng::Debug::SetEcho(false);
  auto* save = world.CreateObject("save")->AddComponent<FakeSave>();
  // In order: character, skin, head wear, bag, weapon. The values are all different, so two fields
  // exchanged on the way to the rig would show in the checks below.
  save->look = {1, 4, 2, 6, 9};
  MainParameter::RegisterSave(save, save);
  eng::GameObject* holder = world.CreateObject("Charactor");
  auto* dress = holder->AddComponent<Skin_ItemChange>();
  // The position in this loop is the character number: the child order and animalRenderArr have to
  // match, since the test expects character 1 to be both the second child shown and the second rig
  // dressed.
  for (int k = 0; k < 3; ++k) {
    eng::GameObject* m = world.CreateObject(AnimalRig::KindFolder(k), &holder->transform());
    m->AddComponent<eng::Animator>()->SetController(AnimalRig::CharacterController());
    auto* rig = m->AddComponent<AnimalRig>();
    dress->animalRenderArr.push_back(rig);
  }
  // The index is the skin number. Entry 0 is filled as well, with the name of the starting look,
  // so that skin 4 finds "cat_skin_4" at place 4.
  for (int i = 0; i < 15; ++i) {
    dress->rabbitSkinArr.push_back(ItemCatalogue::SkinPalette(0, i));
    dress->catSkinArr.push_back(ItemCatalogue::SkinPalette(1, i));
    dress->bearSkinArr.push_back(ItemCatalogue::SkinPalette(2, i));
  }
  // The first frame comes only after the save is registered and the arrays are filled, because the
  // dressing happens in it.
  world.StepFrames(1);
  const auto& kids = holder->transform().children();
  EXPECT_FALSE(kids[0]->gameObject().activeSelf());
  EXPECT_TRUE(kids[1]->gameObject().activeSelf());
  EXPECT_FALSE(kids[2]->gameObject().activeSelf());
  AnimalRig& cat = *dress->animalRenderArr[1];
  EXPECT_EQ(cat.skin, "cat_skin_4");
  EXPECT_EQ(cat.head, 2);
  EXPECT_EQ(cat.bag, 6);
  EXPECT_EQ(cat.weapon, 9);
  EXPECT_EQ(dress->animalRenderArr[0]->head, 0) << "the others are left alone";

  // With no save, the saved kind in its starting look.
  world.Destroy(&save->gameObject());
  world.StepFrames(1);
  CharacterLook none;
  // The registration is static, yet it must not outlive the save's object: false tells the caller
  // that there is no look to use.
  EXPECT_FALSE(MainParameter::EquippedLook(none));
}

TEST(FaceCycle, TheShownPreviewStepsThroughItsFacesAndWraps) {
  eng::World world{1};
  eng::Debug::SetEcho(false);
  eng::GameObject* ctrl = world.CreateObject("controller");
  auto* anim = ctrl->AddComponent<AnimatorController>();
  std::vector<ExampleSwapMaterials*> faces;
  for (int k = 0; k < 3; ++k) {
    eng::GameObject* m = world.CreateObject(AnimalRig::KindFolder(k));
    m->AddComponent<eng::Animator>()->SetController(AnimalRig::CharacterController());
    m->AddComponent<AnimalRig>();
    auto* f = m->AddComponent<ExampleSwapMaterials>();
    f->materials = {"open", "closed", "happy"};
    faces.push_back(f);
    anim->faceChangePlayerArr.push_back(f);
  }
  // Indexed like the materials: open 1 s, closed 0.1 s, happy 0.5 s.
  anim->faceHoldSeconds = {1.f, 0.1f, 0.5f};
  world.StepFrames(1);  // starts on the saved kind, the rabbit
  ASSERT_EQ(anim->aniIndexShow, CharactorControl::SavedKind());
  // Set only after the first frame, which writes the saved kind into aniIndexShow and would
  // replace an earlier value.
  anim->aniIndexShow = 1;
  ExampleSwapMaterials& cat = *faces[1];
  EXPECT_EQ(cat.rend->face(), "open");
  // Open for a second, closed for a tenth, happy for half a second, open again.
  world.StepSeconds(1.05);
  // Each check falls about 0.05 s after a change: the faces change at 1.0, 1.1 and 1.6 s, and the
  // checks come at 1.05, 1.15 and 1.65 s. The margin keeps frame rounding from deciding the
  // result.
  EXPECT_EQ(cat.rend->face(), "closed");
  world.StepSeconds(0.1);
  EXPECT_EQ(cat.rend->face(), "happy");
  world.StepSeconds(0.5);
  // After index 2, the last of the three faces, the count starts again at 0.
  EXPECT_EQ(cat.faceNum, 0);
  EXPECT_EQ(cat.rend->face(), "open");
  EXPECT_EQ(faces[0]->faceNum, 0) << "the previews not shown keep their face";
  EXPECT_EQ(faces[2]->faceNum, 0);
}
