/// The pages of legal texts: the terms of one agreement, the general terms text, the list of
/// open-source licences and one licence, and the page about the app.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace tesslo {

struct MasterInfoUIAgreements;

/// The articles of one agreement, in the table's order. A row's title and article are text keys.
std::vector<const MasterInfoUIAgreements*> AgreementArticles(int type);

/// The page of one agreement: the type that the opening button stored.
class TermsOfServiceSettings : public Component {
 public:
  Ref<Text> title;
  Ref<Object> textParent;
  Ref<Object> textPrefab;
  int type = -1;
  float allTextSize = 0;
  float contentGap = 0;

  TESSLO_DESCRIBE(TermsOfServiceSettings, (Component), title, textParent, textPrefab, contentGap)

 private:
  void OnStart() override;
};

/// Fills itself with the articles of a fixed agreement.
class UIPrivacypolicyCreater : public Component {
 public:
  Object* Template() const { return articleTemplate.Get(); }

  int type = 0;
  Ref<Object> articleTemplate;

  TESSLO_DESCRIBE(UIPrivacypolicyCreater, (Component), type, articleTemplate)

 private:
  void OnCreate() override;
};

/// The general terms text from the text table.
class RenewalTermsOfServiceText : public Component {
 public:
  Ref<Object> textBackground;
  std::vector<Ref<Text>> termsOfServiceTexts;

  TESSLO_DESCRIBE(RenewalTermsOfServiceText, (Component), textBackground, termsOfServiceTexts)

 private:
  void OnCreate() override;
};

/// One row of the licence list.
class OpenLicenseInfo : public Component {
 public:
  void OnClickButton();

  int pageIndex = 0;
  Ref<Text> title;

  TESSLO_DESCRIBE(OpenLicenseInfo, (Component), pageIndex, title, OnClickButton)

 private:
  void OnCreate() override;
};

/// The licence list. Rows 3 to 8 belong to other apps of the family.
class OpenSourceLicensesManager : public Component {
 public:
  void CheckLicenseItem();

  Ref<Object> parentBg;
  std::vector<Ref<Object>> itemList;

  TESSLO_DESCRIBE(OpenSourceLicensesManager, (Component), parentBg, itemList)

 private:
  void OnCreate() override { CheckLicenseItem(); }
};

/// One licence, chosen on the list.
class OpenSourceInfoManager : public Component {
 public:
  static inline std::string titleText;
  static inline int itemIndex = 0;
  static void SetInfo(const std::string& title, int index) {
    titleText = title;
    itemIndex = index;
  }

  Ref<Text> title;
  std::vector<Ref<Object>> itemList;

  TESSLO_DESCRIBE(OpenSourceInfoManager, (Component), title, itemList)

 private:
  void OnCreate() override;
};

/// The app's name and version.
class AboutPage : public Component {
 public:
  Ref<Text> versionText;

  TESSLO_DESCRIBE(AboutPage, (Component), versionText)

 private:
  void OnCreate() override;
};

}  // namespace tesslo
