#ifndef KDNMethodAction_h
#define KDNMethodAction_h
// What an internal hook does, as the schema's method table ("methods"/
// "method") configures it for the hook's name.

enum KDNMethodAction {
  KDNMethodExecuteNormally = 0,            // "execute_normally", no entry, any other text
  KDNMethodExecuteWithAdditionalLogs = 1,  // "execute_with_additional_logs"
  KDNMethodDoNotExecute = 2                // "do_not_execute"
};

#endif
