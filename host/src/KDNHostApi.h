#ifndef KDNHostApi_h
#define KDNHostApi_h
// The host's "api" action: a function of the external API that programs
// without a user call (KDNExternalApi of the user-interface library), called
// as such a program calls it, with its result code and what it collected.
//
//   api SetWorkingDirectory DIR
//   api SetDebug on|off
//   api SetLoginData USER PASSWORD DATABASE RULE true|false
//   api LoadStructure PARAMETER-FILE
//   api SynchronizeStructure DOC [true|false] [KEY [NAME=VALUE ...] ...]
//   api Logout
//
// PARAMETER-FILE is the structure document's name in the exchange folder
// (the load refuses anything but a single path component); the messages
// handed back are printed one a line before the summary, which gives the
// result and the loaded root's file name.
//
// PASSWORD names where the password is: "env:NAME" (an environment setting
// of the host's own environment, not one a "set" line of the script makes)
// or "file:PATH" (the file's first line). A password is never written into
// the script, never printed and wiped once handed over. RULE is the autoname
// rule ("" for none); the last word is the reconnect flag.
//
// SynchronizeStructure synchronises the structure of the session document
// DOC (its file or storage name) and uploads it; "true" sets the root's PDM
// node type first. Each KEY begins a record of attribute values: the
// identifying CATIA attribute value of a node and the NAME=VALUE pairs that
// answer its part-synchronisation dialog. The messages the call hands back
// are printed one a line, in their order.
//
// The functions are looked up in the user-interface library, loaded by its
// name as the dictionary names it, since the host links none of the
// libraries it drives.

#include <ostream>
#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostApi {
 public:
  // What is wrong with the words after "api" ("" when nothing).
  static std::string CheckArguments(const std::vector<std::string>& iArguments);
  // What is wrong with where the words after "api" take a password from,
  // given the script's set-up lines ("" when nothing).
  static std::string CheckPasswordSource(const std::vector<std::string>& iArguments,
                                         const std::vector<KDNHostScriptLine>& iSetup);
  // Calls the function the line names.
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);

  // The words after "api SynchronizeStructure" (KDNHostApiSync.cpp): what is
  // wrong with them ("" when nothing), and the call with its messages
  // printed.
  static std::string CheckSynchronizeStructure(const std::vector<std::string>& iArguments);
  static KDNHostOutcome SynchronizeStructure(const KDNHostScriptLine& iLine, std::ostream& out);
};

#endif
