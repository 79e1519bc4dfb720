#ifndef CATCkeGlobalFunctions_h
#define CATCkeGlobalFunctions_h
// Process-wide knowledge services.

#include "CATICkeFunctionFactory.h"

class CATCkeGlobalFunctions {
 public:
  // The function factory; null while a test has switched it off
  // (CATKnowledgeModel::SetFunctionFactoryAvailable).
  static CATICkeFunctionFactory_var GetFunctionFactory();
};

#endif
