/// Subtitles over a video: the line of the chosen language, in time with the player, and the panel
/// in which a child or parent picks one of the languages that the clip has files for.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/video/video_player.h"
#include "video/subtitle_display.h"

namespace tesslo {

class SubtitleDisplayer : public Component {
 public:
  using eLanguage = SubtitleSrtParser::eLanguage;

  /// The clip's file of that language; a missing or damaged one shows nothing.
  void SetSubtitleSrt(const std::string& bundleName, eLanguage language);
  void ShowSubtitle() { isShowSubtitle_ = true; }
  void HideSubtitle();
  /// Those with a file, in the order of the languages; empty when there is none.
  std::vector<eLanguage> GetSubTitleTypesInDirectory(const std::string& clipName) const;

  eLanguage PlayingLanguage() const { return playingLanguage_; }
  bool IsShowSubtitle() const { return isShowSubtitle_; }

  Ref<VideoPlayer> vp;
  Ref<Text> subText;
  bool useFade = true;
  /// Fade steps a second.
  float fadeSpeed = SubtitleFade::kDefaultFadeSpeed;

  TESSLO_DESCRIBE(SubtitleDisplayer, (Component), vp, subText, useFade, fadeSpeed, ShowSubtitle,
                  HideSubtitle)

 private:
  void OnStart() override;
  void OnUpdate() override;

  std::optional<SubtitleDisplay> display_;
  eLanguage playingLanguage_ = eLanguage::NONE;
  float alphaBuffer_ = -1;
  bool isShowSubtitle_ = false;
};

/// Beside the displayer. The panel holds "Togglegroup", with an entry for each language named after
/// it ("US", "KR" ...) and that entry's toggle directly below it.
class LanguageSetter : public Component {
 public:
  using eLanguage = SubtitleSrtParser::eLanguage;

  /// A video of that clip starts.
  void Initialize(const std::string& clipName);
  /// Answers whether there is anything to set.
  bool SetSettingButton(bool canSet);
  void SetOnOffToggle();
  void SetLanguageToggleStateBySubtitle(const std::vector<eLanguage>& langs);
  void SetLanguageToggle(Toggle& toggle);
  void SelectFirstLanguage();
  void ClickSettingButton();
  void ShowLanguagePanel();
  void HideLanguagePanel();

  Ref<Button> settingButton;
  Ref<Object> languagePanel;
  Ref<Toggle> onOffToggle;

  TESSLO_DESCRIBE(LanguageSetter, (Component), settingButton, languagePanel, onOffToggle,
                  ShowLanguagePanel, HideLanguagePanel)

 private:
  Ref<Object> languageGroup_;
  Ref<SubtitleDisplayer> displayer_;
  std::string currentClipName_;
  eLanguage selectedLang_ = eLanguage::NONE;
};

}  // namespace tesslo
