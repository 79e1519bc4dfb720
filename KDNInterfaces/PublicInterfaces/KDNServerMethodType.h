#ifndef KDNServerMethodType_h
#define KDNServerMethodType_h
// The kinds of custom server method (KDNICommunicationServices::
// CallServerMethod and KDNUserInterfaceUtil::PerformCustomMethodPdmCall).
// The request names the kind with a word of its own ("MethodType-
// ContextAction", "MethodType-DialogUpdate", "MethodType-NodelistInfo",
// "MethodType-SkriptApi"); any other value is sent as "MethodType-Invalid".

enum KDNServerMethodType : int {
  SERVER_METHOD_TYPE_CONTEXT_ACTION = 0,
  SERVER_METHOD_TYPE_DIALOG_UPDATE = 1,
  SERVER_METHOD_TYPE_NODELIST_INFO = 2,
  SERVER_METHOD_TYPE_SCRIPT_API = 3
};

#endif
