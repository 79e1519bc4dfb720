// The host's "api SynchronizeStructure": the structure of a session
// document synchronised with PDM and uploaded as a program without a user
// asks for it, with the attribute values that answer the part
// synchronisation's dialogs.

#include <memory>
#include <ostream>

#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "CATRawCollPV.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExternalApi.h"
#include "KDNHostApi.h"
#include "KDNHostDumps.h"
#include "KDNHostScript.h"
#include "KDNSyncAttributeValues.h"

namespace {

const char* const kSyncUsage = "usage: api SynchronizeStructure DOC [true|false] [KEY [NAME=VALUE ...] ...]";

// Only these two exact lower-case spellings count as the flag; anything else, "True" for example,
// is left to be read as a record's key.
bool SyncIsFlag(const std::string& iWord) { return iWord == "true" || iWord == "false"; }

// The records of the words from iFirst on: a word without "=" begins the
// record of that key, each NAME=VALUE after it adds to it. "" when the
// words make records, else what is wrong.
std::string SyncRecords(const std::vector<std::string>& iArguments, size_t iFirst,
                        std::vector<std::unique_ptr<KDNSyncAttributeValues>>* pRecords) {
  // With a null pRecords the same walk only checks the words, so the check and the later build
  // cannot disagree. For "K1 A=1 B=x=y K2" it makes two records: K1 with A = "1" and B = "x=y",
  // and K2 with no values.
  for (size_t i = iFirst; i < iArguments.size(); i++) {
    const std::string& Word = iArguments[i];
    // The first "=" splits the word, so a value may itself contain "=" but a key cannot.
    const size_t iEquals = Word.find('=');
    if (iEquals == std::string::npos) {
      if (Word.empty()) return "an attribute record has an empty key";
      if (pRecords) {
        pRecords->push_back(std::make_unique<KDNSyncAttributeValues>());
        pRecords->back()->m_usKey = Word.c_str();
      }
      continue;
    }
    // Only the first word can lack a key before it, since every later word follows a key or a
    // value that already had one. Refusing it here guarantees that back() below has a record to
    // return.
    if (i == iFirst) return "the attribute value " + KDNHostScript::Quote(Word) + " comes before any key";
    if (iEquals == 0) return "the attribute value " + KDNHostScript::Quote(Word) + " has no name";
    if (pRecords) {
      // Names and values are parallel lists: both grow by one for each pair, an empty value
      // ("NAME=") included.
      pRecords->back()->m_Names.Append(Word.substr(0, iEquals).c_str());
      pRecords->back()->m_Values.Append(Word.substr(iEquals + 1).c_str());
    }
  }
  return "";
}

// Word 0 is the function's name and word 1 the document, so records begin at word 2, or at 3 when
// word 2 is the flag. A key spelled "true" or "false" therefore needs an explicit flag before it.
size_t SyncFirstRecordWord(const std::vector<std::string>& iArguments) {
  return iArguments.size() > 2 && SyncIsFlag(iArguments[2]) ? 3 : 2;
}

std::string SyncResult(HRESULT hr) {
  if (hr == S_OK) return "S_OK";
  if (hr == S_FALSE) return "S_FALSE";
  return "E_FAIL";
}

}  // namespace

std::string KDNHostApi::CheckSynchronizeStructure(const std::vector<std::string>& iArguments) {
  if (iArguments.size() < 2 || iArguments[1].empty()) return kSyncUsage;
  // The null list asks for the check alone; nothing is built.
  const std::string Problem = SyncRecords(iArguments, SyncFirstRecordWord(iArguments), nullptr);
  return Problem.empty() ? "" : std::string(kSyncUsage) + ": " + Problem;
}

KDNHostOutcome KDNHostApi::SynchronizeStructure(const KDNHostScriptLine& iLine, std::ostream& out) {
  const std::vector<std::string>& Arguments = iLine.arguments;
  std::string Problem;
  // Indexing word 1 relies on CheckSynchronizeStructure having accepted the line.
  CATDocument* pDocument = KDNHostDumps::FindDocument(Arguments[1], &Problem);
  if (!pDocument) return KDNHostOutcome{false, "SynchronizeStructure: " + Problem};
  CATIProduct_var spIProductOnRoot;
  const HRESULT hrRoot = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
  CATError::CATCleanLastError();
  if (FAILED(hrRoot) || !spIProductOnRoot)
    return KDNHostOutcome{false, "SynchronizeStructure: the document " + Arguments[1] + " has no product structure"};

  const size_t iFirst = SyncFirstRecordWord(Arguments);
  // A missing flag and "false" both give 0.
  const unsigned char bSetPdmNodeType = iFirst == 3 && Arguments[2] == "true" ? 1 : 0;
  // Records owns the objects while AttributeValues below holds bare pointers to them, so Records
  // has to outlive the call.
  std::vector<std::unique_ptr<KDNSyncAttributeValues>> Records;
  SyncRecords(Arguments, iFirst, &Records);
  CATRawCollPV AttributeValues;
  for (const std::unique_ptr<KDNSyncAttributeValues>& Record : Records) AttributeValues.Append(Record.get());

  CATListValCATUnicodeString Messages;
  // Keeps a failure value if the call raises an error before it returns a result.
  HRESULT hr = E_FAIL;
  std::string Raised;
  CATTry { hr = KDNExternalApi::SynchronizeStructure(spIProductOnRoot, AttributeValues, bSetPdmNodeType, &Messages); }
  CATCatch(CATError, pError) {
    // The text is copied out before the error is released. An empty text is replaced, because a
    // non-empty Raised is what marks the error after CATEndTry.
    Raised = pError ? KDNErrorUtil::UserText(pError).ConvertToStdString() : std::string();
    if (pError) pError->Release();
    if (Raised.empty()) Raised = "an error was raised";
  }
  CATEndTry;
  if (!Raised.empty()) return KDNHostOutcome{false, "SynchronizeStructure: " + Raised};
  // Printed before the result is looked at, so a call that returns a failure still shows its
  // messages. CATIA lists count from 1.
  for (int i = 1; i <= Messages.Size(); i++) out << "  message: " << Messages[i].ConvertToStdString() << "\n";

  const std::string Counted = std::to_string(Messages.Size()) + (Messages.Size() == 1 ? " message" : " messages");
  // S_FALSE counts as success too; a summary reads "SynchronizeStructure: S_OK (DOC, 2 records, 1
  // message)".
  if (SUCCEEDED(hr))
    return KDNHostOutcome{true, "SynchronizeStructure: " + SyncResult(hr) + " (" + Arguments[1] + ", " +
                                    std::to_string(Records.size()) + (Records.size() == 1 ? " record, " : " records, ") +
                                    Counted + ")"};
  // E_FAIL is reported with the message count, as the messages printed above may tell why; other
  // failure codes get their text from the session.
  if (hr == E_FAIL) return KDNHostOutcome{false, "SynchronizeStructure: E_FAIL (" + Counted + ")"};
  return KDNHostOutcome{false, "SynchronizeStructure: " + KDNHostSession::FailureText(hr)};
}
