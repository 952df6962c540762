/*
 * Registers the components of the account pages and of the country popup with the engine in a
 * single call.
 */
#include "engine/core/register_classes.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "settings/account/account_change_email.h"
#include "settings/account/account_log_in.h"
#include "settings/account/account_log_out.h"
#include "settings/account/account_page_manager.h"
#include "settings/account/account_reset_password.h"
#include "settings/account/account_sign_up.h"
#include "settings/account/account_verification.h"
#include "settings/account/country_code_popup.h"

namespace tesslo {

// The shared bases AccountUserPage and AccountVerificationPage aren't listed; the pages derived
// from them are. The includes above bring in full definitions, also of the UI types that the
// pages' fields refer to.
void RegisterSettingsAccountClasses() {
  RegisterClasses<AccountPageManager, AccountLogIn, AccountSignUp, AccountSignUpWithLink,
                  AccountSignUpWithVerificationCode, AccountResetPassword,
                  AccountResetPasswordWithVerificationCode, AccountLogOut, AccountChangePassword,
                  AccountChangeEmail, AccountChangeEmailWithVerificationCode, CountryCodePopup>();
}

}  // namespace tesslo
