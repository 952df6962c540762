/// How messages are declared. Each is a plain aggregate, filled by field name:
/// `GAProfileListReq{.accessToken = token}`. Its fields, given here as `(type, name)`, start empty
/// and go on the wire in the written order.
#pragma once

#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>
#include <string>
#include <vector>

#include "service/messages/codes.h"

/// A record nested in messages.
#define TESSLO_UNIT(Name, ...)                    \
  struct Name {                                   \
    TESSLO_EACH(TESSLO_FIELD, __VA_ARGS__)        \
    bool operator==(const Name&) const = default; \
    TESSLO_DESCRIBE_FIELDS(Name, __VA_ARGS__)     \
  }

/// The reply of an operation. One that arrives without `errCode` is a failure.
#define TESSLO_REPLY(Name, OPERATION, ...)                                           \
  struct Name {                                                                      \
    static constexpr MsgType kRequestType = MsgType::OPERATION##_REQ;                \
    MsgType msgType = MsgType::OPERATION##_ACK;                                      \
    ErrCode errCode = ErrCode::UNKNOWN;                                              \
    TESSLO_EACH(TESSLO_FIELD, __VA_ARGS__)                                           \
    TESSLO_DESCRIBE_FIELDS(Name, (, msgType), (, errCode)__VA_OPT__(, ) __VA_ARGS__) \
  } TESSLO_ON_MESSAGE(Name)

/// A request. `Name::Ack` is the type of its reply, which also gives it its code.
#define TESSLO_REQUEST(Name, Reply, ...)                                \
  struct Name {                                                         \
    using Ack = Reply;                                                  \
    MsgType msgType = Ack::kRequestType;                                \
    TESSLO_EACH(TESSLO_FIELD, __VA_ARGS__)                              \
    TESSLO_DESCRIBE_FIELDS(Name, (, msgType)__VA_OPT__(, ) __VA_ARGS__) \
  } TESSLO_ON_MESSAGE(Name)

/// A request that opens with the legacy session pair.
#define TESSLO_SESSION_REQUEST(Name, Reply, ...)      \
  TESSLO_REQUEST(Name, Reply, (std::string, session), \
                 (std::string, logAccId)__VA_OPT__(, ) __VA_ARGS__)

/// A request that opens with the token account's access token.
#define TESSLO_TOKEN_REQUEST(Name, Reply, ...)            \
  TESSLO_REQUEST(Name, Reply, (std::string, accessToken), \
                 (int, accountType)__VA_OPT__(, ) __VA_ARGS__)

/// A learning event: a request that says whose it is, and whose reply nobody reads.
#define TESSLO_LEARNING_EVENT(Name, OPERATION, ...)                                              \
  struct Name {                                                                                  \
    MsgType msgType = MsgType::OPERATION##_REQ;                                                  \
    std::string accId;                                                                           \
    std::string profId;                                                                          \
    std::string sessionId;                                                                       \
    TESSLO_EACH(TESSLO_FIELD, __VA_ARGS__)                                                       \
    TESSLO_DESCRIBE_FIELDS(Name, (, msgType), (, accId), (, profId), (, sessionId), __VA_ARGS__) \
  } TESSLO_ON_MESSAGE(Name)

// The rest serves the macros above.

// message_types.cpp defines this to build each message's run-time type.
#ifndef TESSLO_ON_MESSAGE
#define TESSLO_ON_MESSAGE(Name)
#endif

#define TESSLO_FIELD(Type, name) Type name{};
#define TESSLO_FIELD_NAME(Type, name) , name
#define TESSLO_APPLY(unused, macro, field) macro field
#define TESSLO_EACH(macro, ...) \
  __VA_OPT__(BOOST_PP_SEQ_FOR_EACH(TESSLO_APPLY, macro, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__)))
#define TESSLO_DESCRIBE_EXPANDED(...) TESSLO_DESCRIBE(__VA_ARGS__)
#define TESSLO_DESCRIBE_FIELDS(Name, ...) \
  TESSLO_DESCRIBE_EXPANDED(Name, () TESSLO_EACH(TESSLO_FIELD_NAME, __VA_ARGS__))
