/// What a start-up asks before any account matters: version, regions, terms and signed addresses.
#pragma once

#include "service/messages/message.h"

namespace tesslo {

// Counts from 1, so an osType that nobody set is 0 and names neither system; a sender has to fill
// it in.
enum class OsType { iOS = 1, Android = 2 };
TESSLO_DESCRIBE_ENUM(OsType, iOS, Android)

TESSLO_REPLY(embed_VersionCheckAck, VERSION_CHECK_EMBED);
// The reply has no fields of its own, so the verdict on this version lies in its errCode.
TESSLO_REQUEST(embed_VersionCheckReq, embed_VersionCheckAck, (std::string, appIdentificationMid),
               (std::string, version));

// A region has two addresses, one of them for the data-collection records alone.
TESSLO_UNIT(regionURL, (std::string, regionName), (std::string, URI),
            (std::string, DataCollectionURI));

// Both the request and the reply carry a phase, so read the reply's own instead of assuming the
// one that was sent.
TESSLO_REPLY(VersionCheckGetRegionsAck, VERSION_CHECK_GET_REGION_URL, (std::string, phase),
             (std::vector<regionURL>, regionURLs));
TESSLO_REQUEST(VersionCheckGetRegionsReq, VersionCheckGetRegionsAck,
               (std::string, appIdentificationMid), (std::string, identification),
               (std::string, version), (OsType, osType), (std::string, deviceId),
               (std::string, phase));

// Neither side has fields; an errCode that can be read is all a ping brings back.
TESSLO_REPLY(PingAck, ADDR_PING);
TESSLO_REQUEST(PingReq, PingAck);

// IsExistHistory keeps two cases apart that three false flags could not: terms refused, and terms
// never answered.
TESSLO_REPLY(AcceptTermsInfoAck, ACCEPT_TERMS_INFO, (bool, IsExistHistory), (bool, privacyPolicy),
             (bool, termsOfService), (bool, dataPrivacy), (int64_t, acceptTm));
TESSLO_REQUEST(AcceptTermsInfoReq, AcceptTermsInfoAck, (std::string, uId),
               (std::string, appIdentificationMid));

TESSLO_REPLY(AcceptTermsSaveAck, ACCEPT_TERMS_SAVE);
// Consents go out as a set, and one left out of the initializer is sent as false.
TESSLO_REQUEST(AcceptTermsSaveReq, AcceptTermsSaveAck, (std::string, uId),
               (std::string, appIdentificationMid), (bool, privacyPolicy), (bool, termsOfService),
               (bool, dataPrivacy));

// `signedURLs` is among the members that MessageText::ForLog looks for, so this reply is logged
// only as its type and code.
TESSLO_REPLY(GABucketAssetSignedURLAck, BUCKET_GA_ASSET_GET_SIGNED_URL,
             (std::vector<std::string>, signedURLs));
TESSLO_TOKEN_REQUEST(GABucketAssetSignedURLReq, GABucketAssetSignedURLAck, (int, storeType),
                     (std::string, receiptId), (std::string, receipt),
                     (std::vector<std::string>, paths));

}  // namespace tesslo
