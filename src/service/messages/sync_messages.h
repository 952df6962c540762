/// What the profile sync exchanges with the launcher's server: profiles with their time stamps, the
/// merge record, the sibling apps' data and play logs.
#pragma once

#include "service/messages/profile_messages.h"

namespace tesslo {

// Shares its message code with ProfileCreateAck, as the list, delete and edit replies below do
// with theirs. The code alone does not tell which record to read; the Ack of the request does.
TESSLO_REPLY(embed_ProfileCreateAck, PROFILE_CREATE, (Profile, profile));
// Unlike ProfileCreateReq it names the profId and createTm itself, so a profile made elsewhere can
// be sent with the id and the age it already has.
TESSLO_SESSION_REQUEST(embed_ProfileCreateReq, embed_ProfileCreateAck, (std::string, profId),
                       (std::string, profName), (int, birthYear), (int, gender), (int, avatar),
                       (int64_t, createTm));

TESSLO_REPLY(embed_ProfileListAck, PROFILE_LIST, (std::vector<Profile>, profiles));
// Differs from ProfileListReq in name and reply type only; the fields are the same.
TESSLO_SESSION_REQUEST(embed_ProfileListReq, embed_ProfileListAck);

TESSLO_REPLY(embed_ProfileDeleteAck, PROFILE_DELETE);
TESSLO_SESSION_REQUEST(embed_ProfileDeleteReq, embed_ProfileDeleteAck, (std::string, profId));

TESSLO_REPLY(embed_ProfileEditAck, PROFILE_EDIT);
// Adds updateTm to the fields of ProfileEditReq. Left out, it is 0, which says nothing about when
// the edit was made.
TESSLO_SESSION_REQUEST(embed_ProfileEditReq, embed_ProfileEditAck, (std::string, profId),
                       (std::string, profName), (int, avatar), (int, birthYear), (int, gender),
                       (int64_t, updateTm));

TESSLO_REPLY(embed_ProfileDataMergeAck, PROFILE_DATA_MERGE);
// The direction counts: swapping the two ids turns the merge around, and both are plain strings,
// so the compiler will not notice.
TESSLO_SESSION_REQUEST(embed_ProfileDataMergeReq, embed_ProfileDataMergeAck,
                       (std::string, fromProfId), (std::string, toProfId));

// With isActive beside the id, an entry can also stand for a favorite that was taken back, and
// dateTm dates either case.
TESSLO_UNIT(FavsDataForEmbed, (int, iMid), (int, isActive), (int64_t, dateTm));
// The same as LessonDataForEmbed but for seedValue, so the two lists cannot stand in for each
// other.
TESSLO_UNIT(ChimsyDataForEmbed, (int, lessonId), (int, scoreStar), (int64_t, seedValue),
            (std::vector<int64_t>, exerciseIds), (int64_t, dateTm));
TESSLO_UNIT(LessonDataForEmbed, (int, lessonId), (int, scoreStar),
            (std::vector<int64_t>, exerciseIds), (int64_t, dateTm));

TESSLO_REPLY(embed_ProfileDataMergeLocalAck, PROFILE_DATA_MERGE_LOCAL);
// Covers one profile, so several kids need a request each. The star count has its own time in
// dateTmBlinketStar and the list entries carry theirs, while blinkets are bare numbers without
// one. A list that is not filled in stays empty.
TESSLO_SESSION_REQUEST(embed_ProfileDataMergeLocalReq, embed_ProfileDataMergeLocalAck,
                       (std::string, profId), (std::vector<int>, blinkets), (int, iBlinketStar),
                       (int64_t, dateTmBlinketStar), (std::vector<FavsDataForEmbed>, booksFavs),
                       (std::vector<FavsDataForEmbed>, songsFavs),
                       (std::vector<ChimsyDataForEmbed>, chimsyLessons),
                       (std::vector<LessonDataForEmbed>, chimsy2Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo1Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo2Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo3Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo4Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo5Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo6Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo7Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo8Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo9Lessons),
                       (std::vector<LessonDataForEmbed>, tesslo10Lessons));

// Each entry names its profile; match entries by profId, not by their place in the request.
TESSLO_UNIT(BlinketsUnlockedUnit, (std::string, profId), (int, star), (std::vector<int>, unlocked));

TESSLO_REPLY(embed_BlinketsListUnlockedExAck, BLINKETS_LIST_UNLOCKED_EX,
             (std::vector<BlinketsUnlockedUnit>, list));
// Asks for several profiles at once, as the other requests with profIds do.
TESSLO_SESSION_REQUEST(embed_BlinketsListUnlockedExReq, embed_BlinketsListUnlockedExAck,
                       (std::vector<std::string>, profIds));

// Favorites are bare ids here, without the state and time that FavsDataForEmbed has for the way
// up.
TESSLO_UNIT(BooksFavoritesUnit, (std::string, profId), (std::vector<int>, favorites));

TESSLO_REPLY(embed_BooksListFavoritesExAck, BOOKS_LIST_FAVORITES_EX,
             (std::vector<BooksFavoritesUnit>, list));
TESSLO_SESSION_REQUEST(embed_BooksListFavoritesExReq, embed_BooksListFavoritesExAck,
                       (std::vector<std::string>, profIds));

// Built like BooksFavoritesUnit yet a type of its own, so book and song lists cannot be mixed up
// by mistake.
TESSLO_UNIT(SongsFavoritesUnit, (std::string, profId), (std::vector<int>, favorites));

TESSLO_REPLY(embed_SongsListFavoritesExAck, SONGS_LIST_FAVORITES_EX,
             (std::vector<SongsFavoritesUnit>, list));
TESSLO_SESSION_REQUEST(embed_SongsListFavoritesExReq, embed_SongsListFavoritesExAck,
                       (std::vector<std::string>, profIds));

// Has the fields of ChimsyDataForEmbed except dateTm, so lessons read this way carry no time to
// compare.
TESSLO_UNIT(LessonObject, (int, lessonId), (int, scoreStar), (int64_t, seedValue),
            (std::vector<int64_t>, exerciseIds));
TESSLO_UNIT(LessonObjectOfProfile, (std::string, profId), (std::vector<LessonObject>, lessons));

// Its list is called lessonsOfProfile, not list as in the three replies above, so code that reads
// `list` from any of them will not compile with this one.
TESSLO_REPLY(embed_WuzzChimsyListExAck, WUZZ_CHIMSY_LIST_EX,
             (std::vector<LessonObjectOfProfile>, lessonsOfProfile));
TESSLO_SESSION_REQUEST(embed_WuzzChimsyListExReq, embed_WuzzChimsyListExAck,
                       (std::vector<std::string>, profIds));

TESSLO_REPLY(DataCollectionAllTogetherV2Ack, DATACOLLECTION_ALL_TOGETHER_V2);
// Packets are strings: a record has to be printed to text before it goes in. The reply has one
// errCode for the whole batch and does not say which packet a failure concerns.
TESSLO_SESSION_REQUEST(DataCollectionAllTogetherV2Req, DataCollectionAllTogetherV2Ack,
                       (std::vector<std::string>, dataCollectionPackets));

}  // namespace tesslo
