/*
 * Connects the subtitle logic to the scene. SubtitleDisplayer loads a file into `display_` and,
 * while the video plays, copies its text and alpha to the label. LanguageSetter finds the
 * displayer on its own object and rewires the button and toggles for a clip. Switching subtitles
 * on and picking a language both load a file from `currentClipName_` and `selectedLang_`, so
 * Initialize has to come before the toggles can load anything.
 */
#include "video/subtitle_displayer.h"

#include <stdexcept>

#include "content/bundles/resources.h"
#include "engine/assets/asset.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace tesslo {

void SubtitleDisplayer::OnStart() {
  if (subText) subText->SetText("");
}

void SubtitleDisplayer::OnUpdate() {
  // While the video is paused or the subtitles are hidden, neither the fade nor the lookup moves
  // on.
  if (!vp || !vp->clip || !vp->IsPlaying() || !display_ || !isShowSubtitle_) return;
  // Copied every frame, so a changed setting reaches a fade that is already under way.
  display_->fade.useFade = useFade;
  display_->fade.fadeSpeed = fadeSpeed;
  const SubtitleDisplay::Frame frame = display_->Step(vp->Time(), Clock::Delta());
  if (!subText) return;
  if (frame.text) subText->SetText(*frame.text);
  // The buffer starts at -1, which no alpha equals, so the first frame always writes the colour.
  if (frame.alpha != alphaBuffer_) {
    subText->color.a = frame.alpha;
    alphaBuffer_ = frame.alpha;
  }
}

void SubtitleDisplayer::SetSubtitleSrt(const std::string& bundleName, eLanguage language) {
  const std::string path = SubtitlePath(bundleName, language);
  const auto file = Resources::Load<TextAsset>(path);
  SubtitleSrtParser parser;
  if (!file) {
    Log::Warning("Subtitle file is null");
  } else {
    try {
      // Load drops its blocks before it throws, so after a damaged file the parser is empty and
      // the display below has nothing to show.
      parser.Load(file->bytes);
    } catch (const std::invalid_argument& error) {
      Log::Warning("Subtitle file {}: {}", path, error.what());
    }
  }
  // A new display starts with no current block and a fresh fade, so a language picked in the
  // middle of a line can show that line again in its own text.
  display_.emplace(std::move(parser));
  playingLanguage_ = language;
  isShowSubtitle_ = true;
}

void SubtitleDisplayer::HideSubtitle() {
  // The loaded display is kept, so ShowSubtitle can go on without reading the file again; text
  // returns with the next block that starts.
  if (subText) subText->SetText("");
  isShowSubtitle_ = false;
}

std::vector<SubtitleDisplayer::eLanguage> SubtitleDisplayer::GetSubTitleTypesInDirectory(
    const std::string& clipName) const {
  return SubtitleLanguages(clipName, [](const std::string& path) {
    return Resources::Load<TextAsset>(path) != nullptr;
  });
}

void LanguageSetter::Initialize(const std::string& clipName) {
  currentClipName_ = clipName;
  displayer_ = Owner().Get<SubtitleDisplayer>();
  const std::vector<eLanguage> languages =
      displayer_ ? displayer_->GetSubTitleTypesInDirectory(clipName) : std::vector<eLanguage>();
  HideLanguagePanel();
  // Without a button or a single language file, the toggles are left as they are.
  if (!SetSettingButton(!languages.empty())) return;
  SetOnOffToggle();
  SetLanguageToggleStateBySubtitle(languages);
}

bool LanguageSetter::SetSettingButton(bool canSet) {
  if (!settingButton) return false;
  // A later video starts afresh: one click must not toggle the panel twice.
  settingButton->onClick.Remove(this);
  if (!canSet) {
    settingButton->SetInteractable(false);
    return false;
  }
  settingButton->onClick.Add(this, &LanguageSetter::ClickSettingButton);
  settingButton->SetInteractable(true);
  return true;
}

void LanguageSetter::ClickSettingButton() {
  // The panel's own state decides, so the button stays in step when something else opens or closes
  // the panel.
  if (languagePanel && languagePanel->IsActive()) {
    HideLanguagePanel();
  } else {
    ShowLanguagePanel();
  }
}

void LanguageSetter::SetOnOffToggle() {
  if (!onOffToggle) return;
  onOffToggle->onValueChanged.Remove(this);
  onOffToggle->onValueChanged.Add(this, [this](bool isOn) {
    if (!displayer_) return;
    if (ShowsSubtitles(isOn, selectedLang_)) {
      displayer_->SetSubtitleSrt(currentClipName_, selectedLang_);
    } else {
      displayer_->HideSubtitle();
    }
  });
}

void LanguageSetter::SetLanguageToggleStateBySubtitle(const std::vector<eLanguage>& langs) {
  languageGroup_ = languagePanel ? languagePanel->FindChild("Togglegroup") : nullptr;
  if (!languageGroup_) return Log::Warning("The language panel has no Togglegroup");
  for (Object* entry : languageGroup_->Children()) {
    // Hidden first and shown again at the end of the loop body, so an entry whose name is no
    // language, or whose language has no file, stays hidden.
    entry->SetActive(false);
    const std::optional<eLanguage> named = LanguageFromName(entry->name);
    if (!named || std::ranges::find(langs, *named) == langs.end()) continue;
    if (auto* toggle = entry->FindBelow<Toggle>(Search::All)) {
      SetLanguageToggle(*toggle);
      // The listener just added ignores a toggle that goes off, so this loads no file.
      toggle->SetOn(false);
    }
    entry->SetActive(true);
  }
  SelectFirstLanguage();
}

void LanguageSetter::SetLanguageToggle(Toggle& toggle) {
  toggle.onValueChanged.Remove(this);
  // The language is read from the entry's name when the toggle changes, not when the listener is
  // added, and the Ref is checked in case the toggle is gone by then.
  toggle.onValueChanged.Add(this, [this, picked = Ref<Toggle>(&toggle)](bool isOn) {
    if (!isOn || !picked) return;
    const Object* entry = picked->Owner().Parent();
    selectedLang_ =
        entry ? LanguageFromName(entry->name).value_or(eLanguage::NONE) : eLanguage::NONE;
    Log::Info("Subtitle language : {}", LanguageName(selectedLang_));
    // A pick made while subtitles are off is just remembered; the on/off toggle loads it later.
    if (onOffToggle && onOffToggle->isOn && selectedLang_ != eLanguage::NONE && displayer_) {
      displayer_->SetSubtitleSrt(currentClipName_, selectedLang_);
    }
  });
}

void LanguageSetter::SelectFirstLanguage() {
  if (!languageGroup_ || languageGroup_->ChildCount() == 0) return;
  if (auto* toggle = languageGroup_->Child(0).FindBelow<Toggle>(Search::All)) toggle->SetOn(true);
}

void LanguageSetter::ShowLanguagePanel() {
  if (languagePanel) languagePanel->SetActive(true);
}

void LanguageSetter::HideLanguagePanel() {
  if (languagePanel) languagePanel->SetActive(false);
}

}  // namespace tesslo
