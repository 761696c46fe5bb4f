/*
 * Runs the avatar editor screen: fills six pickers from the story book, dresses one avatar live
 * and saves the outcome on request. Awake builds the pages and Start loads the saved choices;
 * after that, page turns and swatch clicks each write one choose field, dress the avatar and
 * refresh the reset button. Node names carry the data: every filled item or swatch is named after
 * its option id, and the handlers read the id back from that name. The choose fields hold the
 * unsaved state, saved_ is the copy they are compared with, and GlobalVariables keeps the lasting
 * values.
 */
#include "actors/editor_chapter_manager.h"

#include <functional>
#include <vector>

#include "actors/actor_control.h"
#include "actors/option_ids.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/paged_scroll_view.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "shell/scena_controler.h"
#include "story/global_variables.h"
#include "story/story_book.h"

namespace TemplateStory {

using platform::Log;
using platform::Node;
using platform::PagedScrollView;

namespace {

// MakeItems finds the template by this name. FillItems then renames that node to the first
// option's id, so an item picker can be filled only once; colour pages keep the name, as only
// their swatches are renamed.
const char* const kTemplate = "Item_00";
const char* const kIcon = "Icon";
const char* const kSelected = "Selected";
// The item pickers turn to the saved choices this long after the screen starts.
constexpr double kStartTurnDelay = 0.1;

// Borrowed pointer, owned by GlobalVariables. It is null until a book is loaded, so callers test
// it before use.
StoryBook* Book() { return GlobalVariables::storyBook.get(); }

// The picker's item holder: its scroll view's content, else its first child.
Node* List(const PagedScrollView* picker) {
  // A null picker, or one with no content and no children, gives null. Items then returns an empty
  // list, which lets callers pass optional pickers without a test of their own.
  if (!picker) return nullptr;
  const auto* scroll = picker->scrollRect ? picker->scrollRect.get() : picker->GetComponent<platform::ScrollRect>();
  if (scroll && scroll->content) return scroll->content.get();
  Node* self = picker->node();
  return self && self->childCount() > 0 ? self->child(0) : nullptr;
}

// The items (pages) of a picker in page order: the list's active children.
std::vector<Node*> Items(const PagedScrollView* picker) {
  // Skipping inactive children keeps the index equal to the page number. With children A, B
  // (inactive) and C, C is page 1, not 2.
  std::vector<Node*> items;
  if (Node* list = List(picker))
    for (int i = 0; i < list->childCount(); ++i)
      if (list->child(i)->activeSelf()) items.push_back(list->child(i));
  return items;
}

// The template and its copies, one per entry: the template takes the first,
// each further one a copy attached to the list at the template's place (the
// list's layout then lines them up). None without a template.
std::vector<Node*> MakeItems(PagedScrollView* picker, const std::string& what, size_t count) {
  std::vector<Node*> items;
  Node* list = List(picker);
  Node* first = list ? list->Find(kTemplate) : nullptr;
  if (!first) {
    Log::Error(std::string("EditorChapterManager: the ") + what + " picker has no List/" + kTemplate);
    return items;
  }
  // The template is hidden rather than left showing, so Items doesn't count it as a page.
  if (count == 0) {
    Log::Warning(std::string("EditorChapterManager: the avatar options list no ") + what);
    first->SetActive(false);
    return items;
  }
  items.push_back(first);
  // All copies are made before the caller fills anything, so each one starts from the untouched
  // template and not from the first option's name, label or icon.
  for (size_t i = 1; i < count; ++i) {
    Node* copy = platform::Instantiate(*first, list);
    // A failed copy ends the list early. Callers therefore loop over the returned items, which may
    // be fewer than count, never more.
    if (!copy) break;
    items.push_back(copy);
  }
  return items;
}

// One page of an item picker. The id becomes the node's name and the tail of the icon's path; the
// label is only the text shown.
struct ItemEntry {
  std::string id;
  std::string label;
};

void FillItems(PagedScrollView* picker, const std::string& what, const std::vector<ItemEntry>& entries,
               const std::string& iconPrefix) {
  const std::vector<Node*> items = MakeItems(picker, what, entries.size());
  for (size_t i = 0; i < items.size(); ++i) {
    Node* item = items[i];
    // This name is what ItemAt hands back as the choice and what TurnTo searches for, so it must
    // be the id and not the label.
    item->SetName(entries[i].id);
    if (auto* label = item->GetComponentInChildren<platform::Text>(true)) label->text = entries[i].label;
    // An item without an icon node, or a picker with an empty prefix, keeps the sprite it has.
    if (Node* icon = item->Find(kIcon); icon && !iconPrefix.empty())
      if (auto* image = icon->GetComponent<platform::Image>())
        image->sprite = platform::SpriteLibrary::LoadSprite(iconPrefix + entries[i].id);
  }
}

// Two swatches a page: page k holds colours 2k and 2k + 1. With an odd number
// of colours the last page's second swatch has none and is hidden.
template <class Table>
void FillColours(PagedScrollView* picker, const std::string& what, const Table& table) {
  const std::vector<std::string> ids = OptionIds(table);
  // Rounds up to whole pages: 5 colours give (5 + 1) / 2 = 3 pages, and 4 give 5 / 2 = 2.
  const std::vector<Node*> pages = MakeItems(picker, what, (ids.size() + 1) / 2);
  for (size_t page = 0; page < pages.size(); ++page) {
    for (int slot = 0; slot < 2; ++slot) {
      if (pages[page]->childCount() <= slot) {
        Log::Error("EditorChapterManager: a " + what + " page needs two swatches");
        break;
      }
      Node* swatch = pages[page]->child(slot);
      // With 5 colours, page 2 holds indexes 4 and 5; index 5 is past the end, so that swatch is
      // switched off and left unnamed by this loop.
      const size_t index = page * 2 + static_cast<size_t>(slot);
      swatch->SetActive(index < ids.size());
      if (index >= ids.size()) continue;
      swatch->SetName(ids[index]);
      if (swatch->childCount() == 0) continue;
      Node* paint = swatch->child(0);
      // The paint gets the same id as its swatch, so the ColorPicker methods read the same choice
      // whichever of the two nodes they are given.
      paint->SetName(ids[index]);
      if (auto* image = paint->GetComponent<platform::Image>()) image->color = table.at(ids[index]).col;
    }
  }
}

// Turns the picker to the first item named id; none: it stays.
void TurnTo(PagedScrollView* picker, const std::string& id) {
  // An id that isn't in the list is a normal case: Awake leaves some options out, and a saved one
  // of those has no page to turn to.
  const std::vector<Node*> items = Items(picker);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->name() == id) {
      picker->GoToScreen(static_cast<int>(i));
      return;
    }
  }
}

// Turns a colour picker to the page holding the swatch named id; none: it stays.
void TurnToSwatch(PagedScrollView* picker, const std::string& id, bool immediate) {
  const std::vector<Node*> pages = Items(picker);
  for (size_t page = 0; page < pages.size(); ++page) {
    for (int slot = 0; slot < pages[page]->childCount() && slot < 2; ++slot) {
      // The page number counts pages, not colours: the colour at index 3 is slot 1 of page 1, so
      // the picker goes to screen 1.
      if (pages[page]->child(slot)->name() == id) {
        picker->GoToScreen(static_cast<int>(page), immediate);
        return;
      }
    }
  }
}

// The name of the item at a page; empty (logged) past the list, which
// leaves the choice as it was.
std::string ItemAt(const PagedScrollView* picker, int page) {
  const std::vector<Node*> items = Items(picker);
  if (page < 0 || page >= static_cast<int>(items.size())) {
    Log::Error("EditorChapterManager: no item at page " + std::to_string(page));
    return {};
  }
  return items[static_cast<size_t>(page)]->name();
}

// The event carries a general value, and only a double is taken as a page number; other kinds are
// ignored. A missing picker is simply not hooked.
void HookPages(PagedScrollView* picker, std::function<void(int)> onPage) {
  if (!picker) return;
  picker->onPageChange.AddListener([onPage = std::move(onPage)](const platform::Value& v) {
    if (const double* page = std::get_if<double>(&v)) onPage(static_cast<int>(*page));
  });
}

}  // namespace

void EditorChapterManager::Awake() {
  if (!Book()) {
    // Opened on its own (a shot, a test run): read the package as the main menu does.
    Log::Info("EditorChapterManager: no story book loaded; reading the package");
    GlobalVariables::SetStoryBook();
  }
  // The colour pickers have no page hook: turning their pages only browses, and a choice is made
  // by clicking a swatch.
  HookPages(snapHairType.get(), [this](int page) { OnScrollSnapHairType(page); });
  HookPages(snapClothesType.get(), [this](int page) { OnScrollSnapClothesType(page); });
  HookPages(snapHairAccessories.get(), [this](int page) { OnScrollSnapHairAccessories(page); });

  const StoryBook* book = Book();
  // Without a book the pickers stay unfilled, though the page hooks above are already in place.
  if (!book) return;
  std::vector<ItemEntry> hair;
  // Labels count the entries kept so far, so a skipped option leaves no gap: after three kept
  // hairstyles the next is labelled "4", whatever its id.
  for (const std::string& id : OptionIds(book->dicHairType))
    if (id != "8") hair.push_back({book->GetHairType(id)->idHairType, std::to_string(hair.size() + 1)});
  std::vector<ItemEntry> clothes;
  for (const std::string& id : OptionIds(book->dicClothesType)) {
    const ClothesType* record = book->GetClothesType(id);
    // These outfits are left out by name, not id. If one is the saved outfit, its id matches no
    // page and TurnTo leaves the picker where it is.
    if (record->name == "CostumeBlue" || record->name == "CostumeRed" || record->name == "Oldies") continue;
    clothes.push_back({record->idClothes, std::to_string(clothes.size() + 1)});
  }
  std::vector<ItemEntry> accessories;
  // The first accessory is labelled "X" and numbering starts after it, so the third entry, added
  // when the list holds two, reads "2".
  for (const std::string& id : OptionIds(book->dicHairAccessories))
    accessories.push_back(
        {book->GetHairAccessories(id)->idAccessories, accessories.empty() ? "X" : std::to_string(accessories.size())});

  if (snapHairType) FillItems(snapHairType.get(), "hairstyles", hair, iconHairType);
  // The hair colour picker is filled from dicColorSkin, and its choice lives in chooseSkinColor.
  // The actual skin tone is separate: dicSkinTone and chooseSkinTone.
  if (snapHairColor) FillColours(snapHairColor.get(), "hair colours", book->dicColorSkin);
  if (snapEyeColor) FillColours(snapEyeColor.get(), "eye colours", book->dicColorEye);
  if (snapClothesType) FillItems(snapClothesType.get(), "outfits", clothes, iconClothesType);
  if (snapHairAccessories) FillItems(snapHairAccessories.get(), "accessories", accessories, iconHairAccessories);
  if (snapSkinTone) FillColours(snapSkinTone.get(), "skin tones", book->dicSkinTone);
}

void EditorChapterManager::Start() { SetStartParameter(); }

// ReadSaved has to come first, because the picker turns and the swatch marks look up the choose
// fields. The item pickers turn after a delay, while the colour pickers turn at once. The reset
// button starts hidden since the choices have just been copied into saved_.
void EditorChapterManager::SetStartParameter() {
  ReadSaved();
  WearSaved();
  Invoke("StartSetHairType", kStartTurnDelay);
  Invoke("StartSetClothesType", kStartTurnDelay);
  Invoke("StartSetHairAccessories", kStartTurnDelay);
  ShowChosenSwatches(true);
  if (btnReset) btnReset->node()->SetActive(false);
  if (textMyAvatarName) textMyAvatarName->text = GlobalVariables::strMyAvatarName;
}

void EditorChapterManager::ReadSaved() {
  chooseHairType = GlobalVariables::GetAvatartHairTypeKey();
  chooseSkinColor = GlobalVariables::GetAvatarSkinColorKey();
  chooseEyeColor = GlobalVariables::GetAvatartEyeColorKey();
  chooseClothesType = GlobalVariables::GetAvatartClothesTypeKey();
  chooseHairAccessories = GlobalVariables::GetAvatartHairAccessoriesKey();
  chooseSkinTone = GlobalVariables::GetAvatarSkinToneKey();
  // Taken after all six fields are read, so the screen starts with nothing to reset.
  saved_ = Current();
}

// Dresses the avatar from GlobalVariables, not from the choose fields, so unsaved choices don't
// affect it. A part whose lookup gives null is left as the avatar has it.
void EditorChapterManager::WearSaved() {
  ActorControl* me = actorMe.get();
  if (!me) return;
  if (const HairType* hair = GlobalVariables::GetAvatartHairType()) me->SetHair(*hair);
  if (const ClothesType* clothes = GlobalVariables::GetAvatartClothesType()) me->SetClothes(clothes->name);
  if (const HairAccessories* accessories = GlobalVariables::GetAvatartHairAccessories())
    me->SetAccessories(*accessories);
  if (const MyColor* skin = GlobalVariables::GetAvatarSkinColor()) me->SetSkinColor(*skin);
  if (const MyColor* eye = GlobalVariables::GetAvatartEyeColor()) me->SetEyeColor(eye->col);
  if (const MyColor* tone = GlobalVariables::GetAvatarSkinTone()) me->SetSkinTone(*tone);
}

EditorChapterManager::Choices EditorChapterManager::Current() const {
  // Filled by position. All six values are text, so two swapped entries would still compile but
  // mix up the choices; keep the order in step with the members of Choices.
  return {chooseHairType, chooseSkinColor, chooseEyeColor, chooseClothesType, chooseHairAccessories, chooseSkinTone};
}

// An id the book doesn't know leaves the avatar's hair unchanged, as does a missing avatar.
void EditorChapterManager::ShowHairType(const std::string& id) {
  const StoryBook* book = Book();
  if (const HairType* hair = book ? book->GetHairType(id) : nullptr; hair && actorMe) actorMe->SetHair(*hair);
}

void EditorChapterManager::ShowClothesType(const std::string& id) {
  const StoryBook* book = Book();
  if (const ClothesType* clothes = book ? book->GetClothesType(id) : nullptr; clothes && actorMe)
    actorMe->SetClothes(clothes->name);
}

void EditorChapterManager::ShowHairAccessories(const std::string& id) {
  const StoryBook* book = Book();
  if (const HairAccessories* accessories = book ? book->GetHairAccessories(id) : nullptr; accessories && actorMe)
    actorMe->SetAccessories(*accessories);
}

void EditorChapterManager::OnScrollSnapHairType(int page) {
  // A repeat of the current page is dropped, so the avatar isn't dressed again for nothing.
  if (page == pageHairType) return;
  const std::string id = ItemAt(snapHairType.get(), page);
  if (id.empty()) return;
  // The page is remembered only once an item was found. With 3 items, page 3 is logged by ItemAt
  // and both the old page and the old choice stay.
  pageHairType = page;
  chooseHairType = id;
  Log::Info("Page: " + std::to_string(page));
  ShowHairType(chooseHairType);
  RefreshReset();
}

// Same steps as for hair, but the avatar is dressed by the outfit's name, which ShowClothesType
// looks up from the id.
void EditorChapterManager::OnScrollSnapClothesType(int page) {
  if (page == pageClothes) return;
  const std::string id = ItemAt(snapClothesType.get(), page);
  if (id.empty()) return;
  pageClothes = page;
  chooseClothesType = id;
  Log::Info("PageC: " + std::to_string(page));
  ShowClothesType(chooseClothesType);
  RefreshReset();
}

void EditorChapterManager::OnScrollSnapHairAccessories(int page) {
  if (page == pageAccessories) return;
  const std::string id = ItemAt(snapHairAccessories.get(), page);
  if (id.empty()) return;
  pageAccessories = page;
  chooseHairAccessories = id;
  Log::Info("PageA: " + std::to_string(page));
  ShowHairAccessories(chooseHairAccessories);
  RefreshReset();
}

// Also used by ResetChoices, so it turns to whatever chooseHairType holds at the time of the call,
// not to a value fixed at the start.
void EditorChapterManager::StartSetHairType() {
  if (snapHairType) TurnTo(snapHairType.get(), chooseHairType);
}

void EditorChapterManager::StartSetClothesType() {
  if (snapClothesType) TurnTo(snapClothesType.get(), chooseClothesType);
}

void EditorChapterManager::StartSetHairAccessories() {
  if (snapHairAccessories) TurnTo(snapHairAccessories.get(), chooseHairAccessories);
}

// The node's name is the colour id set by FillColours, so the button passed in must be a filled
// swatch or its paint. The choice is stored before the marks and the reset button are refreshed,
// since both read it.
void EditorChapterManager::ColorPickerSkin(Node* button) {
  if (!button) return;
  chooseSkinColor = button->name();
  const StoryBook* book = Book();
  if (const MyColor* colour = book ? book->GetSkinColor(chooseSkinColor) : nullptr; colour && actorMe)
    actorMe->SetSkinColor(*colour);
  MarkChosenSwatches();
  RefreshReset();
}

void EditorChapterManager::ColorPickerEye(Node* button) {
  if (!button) return;
  chooseEyeColor = button->name();
  // The swatch's paint (its first child) carries the colour.
  Node* paint = button->childCount() > 0 ? button->child(0) : button;
  // The colour is read from the image, not the book. FillColours painted it from dicColorEye, so
  // it matches the chosen id.
  if (auto* image = paint->GetComponent<platform::Image>(); image && actorMe) actorMe->SetEyeColor(image->color);
  MarkChosenSwatches();
  RefreshReset();
}

void EditorChapterManager::ColorPickerSkinTone(Node* button) {
  if (!button) return;
  chooseSkinTone = button->name();
  const StoryBook* book = Book();
  if (const MyColor* tone = book ? book->GetSkinTone(chooseSkinTone) : nullptr; tone && actorMe)
    actorMe->SetSkinTone(*tone);
  MarkChosenSwatches();
  RefreshReset();
}

void EditorChapterManager::SetAllParamOK() {
  GlobalVariables::SetAvatartHairType(chooseHairType);
  GlobalVariables::SetAvatarSkinColor(chooseSkinColor);
  GlobalVariables::SetAvatartEyeColor(chooseEyeColor);
  GlobalVariables::SetAvatartClothesType(chooseClothesType);
  GlobalVariables::SetAvatartHairAccessories(chooseHairAccessories);
  GlobalVariables::SetAvatarSkinTone(chooseSkinTone);
  // Saved values become the new baseline, so the refresh below hides the reset button and a later
  // reset returns to these choices.
  saved_ = Current();
  RefreshReset();
}

// The name is stored at once and isn't part of Choices, so it neither shows the reset button nor
// is undone by it. The label shows the stored value rather than the text passed in.
void EditorChapterManager::SetMyAvatarName(const std::string& txtName) {
  GlobalVariables::SetMyAvatartName(txtName);
  if (textMyAvatarName) textMyAvatarName->text = GlobalVariables::strMyAvatarName;
  if (inputMyAvatarName) inputMyAvatarName->SetText("");
}

// Goes back to the last saved choices. The fields are restored before the pickers turn, because
// the turns search for the ids in those fields; the refresh comes last, when choices and saved_
// agree again.
void EditorChapterManager::ResetChoices() {
  chooseHairType = saved_.hairType;
  chooseSkinColor = saved_.skinColor;
  chooseEyeColor = saved_.eyeColor;
  chooseClothesType = saved_.clothesType;
  chooseHairAccessories = saved_.hairAccessories;
  chooseSkinTone = saved_.skinTone;
  WearSaved();
  StartSetHairType();
  StartSetClothesType();
  StartSetHairAccessories();
  ShowChosenSwatches(false);
  RefreshReset();
}

// Saves nothing itself; choices are written by SetAllParamOK. The ScenaControler must sit on this
// same node, otherwise the screen stays and an error is logged.
void EditorChapterManager::LeaveEditor() {
  if (auto* scena = node()->GetComponent<ScenaControler>())
    scena->GoToNextScene();
  else
    platform::Log::Error("LeaveEditor: no ScenaControler on " + node()->name() + " to leave by");
}

void EditorChapterManager::RefreshReset() {
  // Compares values rather than tracking edits: changing an outfit from A to B shows the button,
  // and going back to A hides it again.
  if (btnReset) btnReset->node()->SetActive(!(Current() == saved_));
}

void EditorChapterManager::ShowChosenSwatches(bool immediate) {
  if (snapHairColor) TurnToSwatch(snapHairColor.get(), chooseSkinColor, immediate);
  if (snapEyeColor) TurnToSwatch(snapEyeColor.get(), chooseEyeColor, immediate);
  if (snapSkinTone) TurnToSwatch(snapSkinTone.get(), chooseSkinTone, immediate);
  MarkChosenSwatches();
}

// Visits every page, not just the one in view, so the mark on the previous choice is cleared as
// the new one is set. The pairs hold pointers, so the current fields are read without copying; a
// null picker yields no pages.
void EditorChapterManager::MarkChosenSwatches() {
  const std::pair<PagedScrollView*, const std::string*> pickers[] = {
      {snapHairColor.get(), &chooseSkinColor}, {snapEyeColor.get(), &chooseEyeColor}, {snapSkinTone.get(), &chooseSkinTone}};
  for (const auto& [picker, chosen] : pickers) {
    for (Node* page : Items(picker)) {
      for (int slot = 0; slot < page->childCount() && slot < 2; ++slot) {
        Node* swatch = page->child(slot);
        if (Node* mark = swatch->Find(kSelected)) mark->SetActive(swatch->name() == *chosen);
      }
    }
  }
}

namespace {
// Runs during static initialisation and ties text names to members. SetStartParameter passes three
// of these method names to Invoke as text, so renaming one means changing it there too.
const bool registered =
    platform::RegisterType<EditorChapterManager>("TemplateStory.EditorChapterManager", [](auto& t) {
      t.Field("snapHairType", &EditorChapterManager::snapHairType);
      t.Field("snapHairColor", &EditorChapterManager::snapHairColor);
      t.Field("snapEyeColor", &EditorChapterManager::snapEyeColor);
      t.Field("snapClothesType", &EditorChapterManager::snapClothesType);
      t.Field("snapHairAccessories", &EditorChapterManager::snapHairAccessories);
      t.Field("snapSkinTone", &EditorChapterManager::snapSkinTone);
      t.Field("actorMe", &EditorChapterManager::actorMe);
      t.Field("btnReset", &EditorChapterManager::btnReset);
      t.Field("textMyAvatarName", &EditorChapterManager::textMyAvatarName);
      t.Field("inputMyAvatarName", &EditorChapterManager::inputMyAvatarName);
      t.Field("iconHairType", &EditorChapterManager::iconHairType);
      t.Field("iconClothesType", &EditorChapterManager::iconClothesType);
      t.Field("iconHairAccessories", &EditorChapterManager::iconHairAccessories);
      t.Method("SetStartParameter", &EditorChapterManager::SetStartParameter);
      t.Method("OnScrollSnapHairType", &EditorChapterManager::OnScrollSnapHairType);
      t.Method("OnScrollSnapClothesType", &EditorChapterManager::OnScrollSnapClothesType);
      t.Method("OnScrollSnapHairAccessories", &EditorChapterManager::OnScrollSnapHairAccessories);
      t.Method("StartSetHairType", &EditorChapterManager::StartSetHairType);
      t.Method("StartSetClothesType", &EditorChapterManager::StartSetClothesType);
      t.Method("StartSetHairAccessories", &EditorChapterManager::StartSetHairAccessories);
      t.Method("ColorPickerSkin", &EditorChapterManager::ColorPickerSkin);
      t.Method("ColorPickerEye", &EditorChapterManager::ColorPickerEye);
      t.Method("ColorPickerSkinTone", &EditorChapterManager::ColorPickerSkinTone);
      t.Method("SetAllParamOK", &EditorChapterManager::SetAllParamOK);
      t.Method("SetMyAvatarName", &EditorChapterManager::SetMyAvatarName);
      t.Method("ResetChoices", &EditorChapterManager::ResetChoices);
      t.Method("LeaveEditor", &EditorChapterManager::LeaveEditor);
    });
}  // namespace

}  // namespace TemplateStory
