#ifndef KDNMethodAction_h
#define KDNMethodAction_h
// What an internal hook does, as the schema's method table ("methods"/
// "method") configures it for the hook's name. The schema record answers with
// the first three names; the settings access and the hooks use the other
// three, which stand for the same values.

enum KDNMethodAction {
  KDNMethodExecuteNormally = 0,            // "execute_normally", no entry, empty name, any other text
  KDNMethodExecuteWithAdditionalLogs = 1,  // "execute_with_additional_logs"
  KDNMethodDoNotExecute = 2,               // "do_not_execute"

  KDN_METHOD_ACTION_EXECUTE_NORMALLY = KDNMethodExecuteNormally,
  KDN_METHOD_ACTION_ADDITIONAL_LOGS = KDNMethodExecuteWithAdditionalLogs,
  KDN_METHOD_ACTION_DO_NOT_EXECUTE = KDNMethodDoNotExecute
};

#endif
