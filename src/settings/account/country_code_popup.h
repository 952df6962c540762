/// The list of countries with their calling codes, over a page that asks for a phone number. The
/// parent searches by name, taps a row and presses select; the page gets "+" and the code.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Button;
class Image;
class InputField;

struct CountryCodeInfo {
  CountryCodeInfo() = default;
  CountryCodeInfo(std::string name, std::string code)
      : countryName(std::move(name)), countryCode(std::move(code)) {}

  /// A row's text: "Name (+code)".
  std::string GetCountryCodeText() const;
  /// "+code", or empty without a code.
  std::string GetCountryCode() const;

  std::string countryName;
  /// Decimal digits, without the plus sign.
  std::string countryCode;
};

/// The entries of `all` whose names hold `search`, whatever the case of either; all for an empty
/// search. Gives their places in `all`.
std::vector<size_t> MatchingCountries(const std::vector<CountryCodeInfo>& all,
                                      std::string_view search);

class CountryCodePopup : public Component {
 public:
  static constexpr const char* kSceneName = "CountryCodePopupScene";

  /// Opens the popup over the current scene. `onSelect` gets the answer, which may be empty.
  static void ShowCountryCodePop(std::function<void(const std::string&)> onSelect);

  void ReflashList(InputField* searchField);
  /// Answers the opener with the highlighted country and closes.
  void SendCurrentCountryInfo();
  /// Closes without an answer.
  void Close();
  void SelectCountry(size_t index, Image* image);
  void SelectClear();

  Ref<InputField> inputField;
  Ref<Button> selectButton;
  /// Holds the rows.
  Ref<Object> group;
  /// One row: a button with a text and an image. Inactive.
  Ref<Object> nameObject;
  Color selectColor{1, 0.95f, 0.8f, 1};

  CountryCodeInfo selectedCountry;
  std::vector<CountryCodeInfo> InfoList;

  TESSLO_DESCRIBE(CountryCodePopup, (Component), inputField, selectButton, group, nameObject,
                  selectColor, SendCurrentCountryInfo, Close)

 private:
  void OnCreate() override;
  void CreateInfoList();
  void ResetAllNames();
  void AddNameInView(const CountryCodeInfo& codeInfo, size_t index);

  static inline std::function<void(const std::string&)> onClick;
  bool initialized_ = false;
};

}  // namespace tesslo
