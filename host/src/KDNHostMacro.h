#ifndef KDNHostMacro_h
#define KDNHostMacro_h
// The host's "macro" action: the automation calls a CATIA macro makes, one
// call a line, in batch and interactive sessions alike.
//
//   macro new LATE-TYPE NAME          the object of the late type
//                                     ("KDNScriptTool", "KDNScriptObjNode",
//                                     "KDNScriptQueryObj", "KDNScriptRelNode")
//                                     as the automation layer hands it out,
//                                     named NAME for the later lines
//   macro product NAME DOC PATH       the automation product of a product of
//                                     the session document DOC (PATH as
//                                     "edit product" takes it)
//   macro document NAME DOC           the automation document DOC
//   macro window NAME                 the automation window of the current
//                                     window
//   macro call NAME OPERATION [ARG ...]
//   macro get NAME PROPERTY [RESULT]  a property read (get_PROPERTY); an
//                                     object it hands out is named RESULT
//   macro release NAME                the macro lets the object go
//
// The arguments of a call are its in and in-out arguments in their order:
// texts as words, true/false for booleans, numbers for whole numbers, the
// NAME of an object the macro holds for an object, and NAME[N] for an array
// the macro dimensions to N elements (its elements, once filled, are named
// NAME.1 ... NAME.N). The out arguments are printed one a line
// ("  out NAME: VALUE", booleans as -1 and 0). A call that fails fails the
// action with its error's message (or its result code); S_OK and S_FALSE
// are successes, the summary names them.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "KDNHostSession.h"

class CATBaseUnknown;
struct KDNHostScriptLine;

class KDNHostMacro {
 public:
  KDNHostMacro() = default;
  ~KDNHostMacro();
  KDNHostMacro(const KDNHostMacro&) = delete;
  KDNHostMacro& operator=(const KDNHostMacro&) = delete;

  static std::string CheckLine(const std::vector<std::string>& iArguments);
  KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);

  // The macro's objects as it holds them: the automation interface pointer
  // (one reference) and the kind of object.
  struct Held {
    CATBaseUnknown* pObject = nullptr;
    std::string kind;
  };

 private:
  KDNHostOutcome New(const std::vector<std::string>& iArguments);
  KDNHostOutcome Product(const std::vector<std::string>& iArguments);
  KDNHostOutcome Document(const std::vector<std::string>& iArguments);
  KDNHostOutcome Call(const std::vector<std::string>& iArguments, bool bProperty, std::ostream& out);
  KDNHostOutcome Release(const std::vector<std::string>& iArguments);
  KDNHostOutcome Window(const std::vector<std::string>& iArguments);
  void Keep(const std::string& iName, CATBaseUnknown* pObject, const std::string& iKind);

  std::map<std::string, Held> m_Objects;
};

#endif
