/// What the app reads outside lessons: the family's apps, named settings, texts and agreements.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(app_asset, AppAsset,
  (app_asset_mid, Text, AppAssetMid),
  (version, Int, Version));

// The app_id column is not the key app_id_mid, so a value of one can't stand in for the other.
TESSLO_MASTER_TABLE(app_id, AppID,
  (app_id_mid, Text, AppIDMid),
  (version, Int, Version),
  (app_id, Text, AppID),
  (app_identification, Text, AppIdentification),
  (platform, Text, Platform),
  (market, Text, Market));

// Categorization has a capital in its column name too, and FindColumn compares case, so
// "categorization" finds nothing. A version list such as "1.2;1.3" stands for two entries.
TESSLO_MASTER_TABLE(app_identification, AppIdentification,
  (app_identification_mid, Text, AppIdentificationMid),
  (version, Int, Version),
  (identification_google, Text, IdentificationGoogle),
  (identification_apple, Text, IdentificationApple),
  (google_play_uri, Text, GooglePlayURI),
  (app_store_uri, Text, AppStoreURI),
  (Categorization, TextList, Categorization),
  (app_content_id, Text, AppContentID),
  (use_app, Int, UseApp),
  (beta_versions, TextList, BetaVersions),
  (prod_versions, TextList, ProdVersions),
  (beta_versions_google, TextList, BetaVersionsGoogle),
  (prod_versions_google, TextList, ProdVersionsGoogle),
  (beta_versions_apple, TextList, BetaVersionsApple),
  (prod_versions_apple, TextList, ProdVersionsApple));

// The value is text whatever it stands for, so a reader that needs a number has to convert it.
TESSLO_MASTER_TABLE(constant_value, ConstantValue,
  (constant_value_mid, Text, ConstantValueMid),
  (version, Int, Version),
  (constant_text, Text, ConstantText));

// Key and version are the whole row, so what it conveys is in the text key.
TESSLO_MASTER_TABLE(email, Email,
  (email_mid, Text, EmailMid),
  (version, Int, Version));

// The key is the number; enum_str is an ordinary text column beside it.
TESSLO_MASTER_TABLE(error, Error,
  (error_mid, Int, ErrorMid),
  (version, Int, Version),
  (enum_str, Text, EnumStr),
  (explain, Text, Explain));

// Laid out like error, but without the explain column.
TESSLO_MASTER_TABLE(message, Message,
  (message_mid, Int, MessageMid),
  (version, Int, Version),
  (enum_str, Text, EnumStr));

// The article is one Text and not a list, so a semicolon inside it divides nothing.
TESSLO_MASTER_TABLE(ui_agreements, UIAgreements,
  (ui_agreements_mid, Int, UIAgreementsMid),
  (version, Int, Version),
  (type, Int, Type),
  (title_text, Text, TitleText),
  (article, Text, Article));

// The code is an Int, which keeps no leading zeros or plus sign: 0044 and 44 are the same value.
TESSLO_MASTER_TABLE(ui_countrycode, UICountrycode,
  (ui_countrycode_mid, Int, UICountrycodeMid),
  (version, Int, Version),
  (countryname, Text, Countryname),
  (countrycode, Int, Countrycode));

// Each language is a column of its own, so a further language needs a new entry here and not new
// rows.
TESSLO_MASTER_TABLE(ui_text, UIText,
  (ui_text_mid, Text, UITextMid),
  (version, Int, Version),
  (ko_kr, Text, KoKr),
  (en_us, Text, EnUs),
  (fr_fr, Text, FrFr),
  (es_es, Text, EsEs),
  (zh_cn, Text, ZhCn));
// clang-format on

}  // namespace tesslo
