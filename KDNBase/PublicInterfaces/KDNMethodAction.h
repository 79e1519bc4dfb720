#ifndef KDNMethodAction_h
#define KDNMethodAction_h
// What an internal hook does, as the schema's method table ("methods"/
// "method") configures it for the hook's name.

enum KDNMethodAction {
  KDN_METHOD_ACTION_EXECUTE_NORMALLY = 0,  // "execute_normally", no entry, any other text
  KDN_METHOD_ACTION_ADDITIONAL_LOGS = 1,   // "execute_with_additional_logs"
  KDN_METHOD_ACTION_DO_NOT_EXECUTE = 2     // "do_not_execute"
};

#endif
