// The fight's rewrites of the rows around the character: the recolouring
// skill, the boss's stone rows and locked row with their falling icons, the
// locked reminder, and the clearing of the column when the boss falls.
// Rows are counted from the character's row: its y to the nearest whole
// number, a half to the even one.
#include "battle/UIDragon.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "board/EffectTool.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/audioManagr.hpp"

namespace {
constexpr int kLeftColumn = int(grid::kMinX), kRightColumn = int(grid::kMaxX);
bool IsSkillCube(const CubeBase* c) { return c->colorMy == COLOR_TYPE::Air; }
}  // namespace

CubeBase* UIDragon::CellCube(int x, int y) { return EffectTool::ItemRayDir({float(x), float(y), 1.f}); }

int UIDragon::GetYMin_Max(int resetNUM) const {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  const float y = pm && pm->playerTrans ? pm->playerTrans->position().y : 0.f;
  return int(grid::RoundHalfEven(y)) + resetNUM;
}

void UIDragon::ItemChangeAllCube() {
  // Heard over the skill's own sounds of the same moment.
  if (audioManagr* a = audioManagr::anudioInstance.get()) a->PlayFightAudio(audioManagr::kRecolour);
  const int c = world().random.Range(0, 4);
  RecolourRows(GetYMin_Max(0), c);
}

void UIDragon::RecolourRows(int row, int colour) {
  static const std::vector<eng::MaterialPtr> none;
  const std::vector<eng::MaterialPtr>& mats = creatLevel ? creatLevel->materArr : none;
  for (int y = row - 6; y <= row - 4; ++y)
    for (int x = kLeftColumn; x <= kRightColumn; ++x)
      if (CubeBase* cube = CellCube(x, y); cube && !IsSkillCube(cube)) SetChangeColor(cube, mats, 2, colour);
}

void UIDragon::SetChangeColor(CubeBase* hitBaseMy, const std::vector<eng::MaterialPtr>& colorMatArr, int typeItem,
                              int colorNum) {
  if (!hitBaseMy || (typeItem != 2 && typeItem != 3)) return;
  eng::MaterialPtr mat = colorNum >= 0 && colorNum < int(colorMatArr.size()) ? colorMatArr[size_t(colorNum)] : nullptr;
  hitBaseMy->SetMyBaseColor(ToColor(colorNum), mat);
}

// The falling icon of the stone and lock skills: it swells in at the boss,
// drops down the screen with a punch of its size, and the rows change when
// it lands.
eng::Sequence UIDragon::FallingIcon(eng::RectTransform& icon, float punch) {
  icon.gameObject().SetActive(true);
  eng::DOKill(icon);
  icon.SetLocalScale(glm::vec3(1.f));
  const glm::vec2 from = BandPoint({0.f, 718.f});
  icon.SetLocalPosition({from.x, from.y, 0.f});
  eng::Sequence s = eng::NewSequence();
  s.SetLink(&gameObject());
  s.Append(eng::DOScale(icon, glm::vec3(1.f), 1.f).From(glm::vec3(0.f)));
  s.Append(eng::DOLocalJump(icon, {0.f, -734.f, 0.f}, 1.f, 1, 1.f).SetEase(eng::Ease::OutCirc));
  s.Join(eng::DOPunchScale(icon, glm::vec3(punch), 1.f, 1, 1.f).SetEase(eng::Ease::OutQuint));
  return s;
}

void UIDragon::SetChangeStoneIcon() {
  eng::Ref<UIDragon> self(this);
  auto land = [self] {
    if (!self || self->winStarted) return;
    if (self->skillStone_bomb) self->skillStone_bomb->gameObject().SetActive(false);
    self->ItemChangeStone(self->GetYMin_Max(-3));
  };
  if (!skillStone_bomb) {
    eng::DOVirtualFloat(0.f, 1.f, 2.f, [](float) {}).SetLink(&gameObject()).OnComplete(land);
    return;
  }
  squeNew = FallingIcon(*skillStone_bomb, 0.6f);
  squeNew.AppendCallback(land);
}

// Rows p - 2 and p turn to stone; the row between them is left alone.
void UIDragon::ItemChangeStone(int player_Y_Floor) {
  if (skillStone_bombParticle) skillStone_bombParticle->SetActive(true);
  if (audioManagr* a = audioManagr::anudioInstance.get()) a->PlayFightAudio(audioManagr::kStoneRows);
  eng::MaterialPtr stone = creatLevel ? creatLevel->MaterialOf(COLOR_TYPE::Stone) : nullptr;
  for (int y : {player_Y_Floor - 2, player_Y_Floor})
    for (int x = kLeftColumn; x <= kRightColumn; ++x)
      if (CubeBase* cube = CellCube(x, y); cube && !IsSkillCube(cube)) {
        cube->SetMyBaseColor(COLOR_TYPE::Stone, stone);
        cube->stoneHitNum = 3;  // a new stone takes its three hits
      }
}

void UIDragon::SetChangeLockIcon() {
  eng::Ref<UIDragon> self(this);
  auto land = [self] {
    if (!self || self->winStarted) return;
    if (self->skilLockIcon) self->skilLockIcon->gameObject().SetActive(false);
    self->ItemChangeLock();
  };
  if (!skilLockIcon) {
    eng::DOVirtualFloat(0.f, 1.f, 2.f, [](float) {}).SetLink(&gameObject()).OnComplete(land);
    return;
  }
  squeNew = FallingIcon(*skilLockIcon, 0.8f);
  squeNew.AppendCallback(land);
}

// Icons still falling vanish, and rows they were to change stay as they are.
void UIDragon::StopRowAttacks() {
  squeNew.Kill();
  for (eng::RectTransform* icon : {skillStone_bomb.get(), skilLockIcon.get()})
    if (icon) {
      eng::DOKill(*icon);
      icon->gameObject().SetActive(false);
    }
}

void UIDragon::ItemChangeLock() {
  if (skillStone_bombParticle) skillStone_bombParticle->SetActive(true);
  if (audioManagr* a = audioManagr::anudioInstance.get()) a->PlayFightAudio(audioManagr::kLock);
  const int y = GetYMin_Max(0) - 4;
  auto& rnd = world().random;
  const int a = rnd.Range(-3, 4);
  const int b = rnd.Range(-3, 4);
  LockRowExcept(y, a, b);
}

// One or two columns of the row stay open (a and b may be the same).
void UIDragon::LockRowExcept(int y, int a, int b) {
  for (int x = kLeftColumn; x <= kRightColumn; ++x) {
    if (x == a || x == b) continue;
    if (CubeBase* cube = CellCube(x, y); cube && !IsSkillCube(cube)) SetSkillSprite(cube);
  }
}

void UIDragon::Locke_CubeRemind() {
  if (!remindLocked) return;
  eng::Text* text = remindLocked.get();
  eng::DOKill(*text);
  text->SetAlpha(1.f);
  text->gameObject().SetActive(true);
  eng::Ref<eng::Text> ref(text);
  eng::DOFade(*text, 0.5f, 0.5f).SetEase(eng::Ease::InBack).OnComplete([ref] {
    if (!ref) return;
    ref->SetAlpha(1.f);
    ref->gameObject().SetActive(false);
  });
}

// Sixteen rows around the character, five below it to ten above, are emptied.
void UIDragon::ItemChangedestroy() {
  const int r = GetYMin_Max(0);
  for (int y = r - 5; y <= r + 10; ++y)
    for (int x = kLeftColumn; x <= kRightColumn; ++x)
      if (CubeBase* cube = CellCube(x, y)) cube->gameObject().SetActive(false);
}
