#ifndef KDNMessageType_h
#define KDNMessageType_h
// The severity of a user message, chosen by the caller of a typed message
// factory.

enum KDNMessageType : int {
  KDN_MESSAGE_TYPE_INFORMATION = 1,
  KDN_MESSAGE_TYPE_WARNING = 2,
  KDN_MESSAGE_TYPE_ERROR = 3
};

#endif
