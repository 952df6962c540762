/// Kid profiles, in the legacy form and the token form.
#pragma once

#include "service/messages/message.h"

namespace tesslo {

// Shared by the legacy, token and sync replies, so a change to a field here reaches all of them.
TESSLO_UNIT(Profile, (std::string, profId), (std::string, profName), (int, birthYear),
            (int, gender), (int, avatar), (int64_t, createTm), (int64_t, updateTm));

// Returns the whole profile, since the request has no profId and the caller learns the new one
// here.
TESSLO_REPLY(ProfileCreateAck, PROFILE_CREATE, (Profile, profile));
TESSLO_SESSION_REQUEST(ProfileCreateReq, ProfileCreateAck, (std::string, profName),
                       (int, birthYear), (int, gender), (int, avatar));

TESSLO_REPLY(ProfileListAck, PROFILE_LIST, (std::vector<Profile>, profiles));
TESSLO_SESSION_REQUEST(ProfileListReq, ProfileListAck);

TESSLO_REPLY(ProfileDeleteAck, PROFILE_DELETE);
TESSLO_SESSION_REQUEST(ProfileDeleteReq, ProfileDeleteAck, (std::string, profId));

TESSLO_REPLY(ProfileEditAck, PROFILE_EDIT);
// Carries every detail, not only the changed one: to rename a kid, fill in the avatar, birth year
// and gender as well, or they go out as 0. The avatar stands before the birth year here, but last
// in ProfileCreateReq.
TESSLO_SESSION_REQUEST(ProfileEditReq, ProfileEditAck, (std::string, profId),
                       (std::string, profName), (int, avatar), (int, birthYear), (int, gender));

TESSLO_REPLY(GAProfileCreateAck, PROFILE_GA_CREATE, (Profile, profile));
// Same fields as ProfileCreateReq after the opening ones, where an access token and an account
// type replace the session pair.
TESSLO_TOKEN_REQUEST(GAProfileCreateReq, GAProfileCreateAck, (std::string, profName),
                     (int, birthYear), (int, gender), (int, avatar));

TESSLO_REPLY(GAProfileListAck, PROFILE_GA_LIST, (std::vector<Profile>, profiles));
// Names no profile: the account in the opening fields is all it gives.
TESSLO_TOKEN_REQUEST(GAProfileListReq, GAProfileListAck);

TESSLO_REPLY(GAProfileDeleteAck, PROFILE_GA_DELETE);
TESSLO_TOKEN_REQUEST(GAProfileDeleteReq, GAProfileDeleteAck, (std::string, profId));

TESSLO_REPLY(GAProfileEditAck, PROFILE_GA_EDIT);
TESSLO_TOKEN_REQUEST(GAProfileEditReq, GAProfileEditAck, (std::string, profId),
                     (std::string, profName), (int, avatar), (int, birthYear), (int, gender));

}  // namespace tesslo
