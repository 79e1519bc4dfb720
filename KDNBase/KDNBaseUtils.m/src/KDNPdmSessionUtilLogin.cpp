// The PDM session: login data and the checks made right after login.
//
// The password is held in memory only. No trace line of this file names it,
// and clearing the login data overwrites it before it is released.

#include "KDNPdmSessionUtil.h"
#include "KDNSavedClientSession.h"

#include <cctype>
#include <climits>
#include <string>

#include "CATUnicodeChar.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"

// Keeps the login data of the PDM session in static members, hands it out, clears it, and compares
// the server's version and data model with the client's. SetSessionLoginInformation fills the
// members, GetSessionLoginInformation copies them out, and ClearSessionLoginInformation empties
// them and resets switches that were read at login. The two checks read session attributes, so
// they belong after a login that has delivered those attributes. Versions are compared by the two
// numbers ReadMajorMinor takes from the text; what follows them plays no part.
const char* const KDNPdmSessionUtil::ClientVersion = "20.0.12";

namespace {

// With this password encryption no user and password are stored, and the user name may come from
// an environment variable instead. Storing and reading test the same text.
const char* const kWinAuth = "WinAuth";

// Overwrites the text's units before it is emptied, so that the secret does
// not linger in released memory.
void WipeText(CATUnicodeString& ioText) {
  const int iLength = ioText.GetLengthInChar();
  if (iLength > 0) ioText.ReplaceSubString(0, iLength, CATUnicodeString(CATUnicodeChar('*'), (size_t)iLength));
  ioText.Reset();
}

// Major and minor number of a version text, read as "%d.%d" reads them: the
// first number (blanks before it skipped, an optional sign), then "." right
// after it and the second number; a number that cannot be read stays 0.
// Numbers beyond the range of int are not read either.
bool ReadNumber(const std::string& iText, size_t& ioPos, int* pValue) {
  // Works on a copy of the position: on failure neither ioPos nor *pValue is touched, which is
  // what lets ReadMajorMinor keep its zeros.
  size_t iPos = ioPos;
  while (iPos < iText.size() && std::isspace((unsigned char)iText[iPos])) iPos++;
  bool bNegative = false;
  // The sign is consumed whether it is plus or minus; only a minus sets the flag.
  if (iPos < iText.size() && (iText[iPos] == '+' || iText[iPos] == '-')) bNegative = iText[iPos++] == '-';
  const size_t iDigits = iPos;
  long long llValue = 0;
  while (iPos < iText.size() && std::isdigit((unsigned char)iText[iPos])) {
    llValue = llValue * 10 + (iText[iPos++] - '0');
    // Tested after each digit, so a long run of digits cannot overflow llValue. The limit is one
    // above INT_MAX because 2147483648 is still a valid magnitude when a minus precedes it; line
    // for line, "-2147483648" passes here and in the range test below, while "2147483648" passes
    // here and is refused there.
    if (llValue > (long long)INT_MAX + 1) return false;
  }
  // No digit was read: an empty text, a lone sign or a letter.
  if (iPos == iDigits) return false;
  if (bNegative) llValue = -llValue;
  if (llValue > INT_MAX || llValue < INT_MIN) return false;
  *pValue = (int)llValue;
  ioPos = iPos;
  return true;
}

// For "20.0.12" the first read gives 20 and stops at the dot, the second gives 0 and stops at the
// next dot, so ".12" is never looked at. "20" gives 20 and 0, and a text without a leading number
// gives 0 and 0.
void ReadMajorMinor(const CATUnicodeString& usVersion, int* pMajor, int* pMinor) {
  *pMajor = 0;
  *pMinor = 0;
  const std::string Text = usVersion.ConvertToStdString();
  size_t iPos = 0;
  if (!ReadNumber(Text, iPos, pMajor)) return;
  if (iPos >= Text.size() || Text[iPos] != '.') return;
  iPos++;
  // The result may be ignored: a minor number that cannot be read leaves the 0 set above, so
  // "20.x" counts as 20.0.
  ReadNumber(Text, iPos, pMinor);
}

}  // namespace

HRESULT KDNPdmSessionUtil::SetSessionLoginInformation(const CATUnicodeString& usUser,
                                                      const CATUnicodeString& usPassword,
                                                      const CATUnicodeString& usLoginAttributeXmlString,
                                                      const CATUnicodeString& usPdmSystem,
                                                      const CATUnicodeString& usDatabase) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SetSessionLoginInformation");
  KDN_CHECK_ASSERT(usLoginAttributeXmlString.GetLengthInChar() > 0);
  // The attribute text, PDM system and database are stored for either kind of login, before the
  // password encryption decides about user and password. The PDM system may be empty; the
  // attribute text and the database are checked.
  s_usSessionLoginAttributeXmlString = usLoginAttributeXmlString;
  s_usSessionPdmSystem = usPdmSystem;

  KDN_CHECK_ASSERT(usDatabase.GetLengthInChar() > 0);
  s_usSessionDatabase = usDatabase;

  CATUnicodeString usPasswordEncryption;
  HRESULT hr = KDNSchemaUtil::GetPasswordEncryption(&usPasswordEncryption);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPasswordEncryption");

  if (usPasswordEncryption == kWinAuth) {
    KDN_TRACE("password encryption '", usPasswordEncryption, "': no user and password kept");
    // User and password of an earlier login must not survive a switch to Windows authentication,
    // or GetSessionLoginInformation would still hand them out.
    WipeText(s_usSessionUser);
    WipeText(s_usSessionPassword);
    KDN_RETURN_OK;
  }

  KDN_CHECK_ASSERT(usUser.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usPassword.GetLengthInChar() > 0);
  s_usSessionUser = usUser;
  // The old password is overwritten first, because a plain assignment would replace it without
  // that step.
  WipeText(s_usSessionPassword);
  s_usSessionPassword = usPassword;
  KDN_TRACE("login data stored for user '", s_usSessionUser, "', database '", s_usSessionDatabase, "'");
  KDN_RETURN_OK;
}

// Each output is optional and a null pointer skips it. The stored user is returned when there is
// one; otherwise, if the caller asks for it and the schema says WinAuth, the name is taken from
// the environment variable the schema names.
HRESULT KDNPdmSessionUtil::GetSessionLoginInformation(CATUnicodeString* pusUser, CATUnicodeString* pusPassword,
                                                      CATUnicodeString* pusLoginAttributeXmlString,
                                                      CATUnicodeString* pusPdmSystem, CATUnicodeString* pusDatabase,
                                                      unsigned char bResolveWindowsUser,
                                                      unsigned char* pbLoginDataSet) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetSessionLoginInformation");
  // Tells whether a user is stored, not whether a name is returned: after a WinAuth login it is
  // FALSE even when a Windows user is resolved below.
  if (pbLoginDataSet) *pbLoginDataSet = s_usSessionUser.GetLengthInChar() > 0 ? TRUE : FALSE;

  if (pusUser) {
    // A copy, so that a name resolved below does not end up in the session's stored login data.
    CATUnicodeString usUser = s_usSessionUser;
    if (usUser.GetLengthInChar() == 0 && bResolveWindowsUser) {
      CATUnicodeString usPasswordEncryption;
      CATUnicodeString usWindowsUserEnvVar;
      if (SUCCEEDED(KDNSchemaUtil::GetPasswordEncryption(&usPasswordEncryption, &usWindowsUserEnvVar)) &&
          usPasswordEncryption == kWinAuth) {
        KDN_CHECK_HR_TRACE(KDNEnvVarUtil::GetOptionalEnvVarValue(usWindowsUserEnvVar, &usUser),
                           "KDNEnvVarUtil::GetOptionalEnvVarValue");
        KDN_TRACE("Windows user from '", usWindowsUserEnvVar, "': '", usUser, "'");
        // Reached with an empty name when the variable gave nothing; the caller then gets this
        // fixed text to show.
        if (usUser.GetLengthInChar() == 0) usUser = "Windows User";
      }
    }
    *pusUser = usUser;
  }
  if (pusPassword) *pusPassword = s_usSessionPassword;
  if (pusLoginAttributeXmlString) *pusLoginAttributeXmlString = s_usSessionLoginAttributeXmlString;
  if (pusPdmSystem) *pusPdmSystem = s_usSessionPdmSystem;
  if (pusDatabase) *pusDatabase = s_usSessionDatabase;
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::ClearSessionLoginInformation() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::ClearSessionLoginInformation");
  WipeText(s_usSessionUser);
  WipeText(s_usSessionPassword);
  WipeText(s_usSessionLoginAttributeXmlString);
  s_usSessionPdmSystem.Reset();
  s_usSessionDatabase.Reset();

  // Each switch is reset together with its flag. The flag matters most: while it stays set, the
  // value of the old session would count as already read.
  s_bUseBomPartStructure = FALSE;
  s_bUseBomPartStructureInitialized = FALSE;
  s_bUseRVQArchives = FALSE;
  s_bUseRVQArchivesInitialized = FALSE;
  s_bUseMultishape = FALSE;
  s_bUseMultishapeInitialized = FALSE;

  // The generic-shape extensions are the process's: a later session that
  // sends none keeps them.
  // Answers kept from the settings may rest on the switches read at login
  // (the BOM structure among them): they are worked out again.
  s_ulSettingsChanges++;
  KDN_RETURN_OK;
}

// Both outputs are filled before the comparison, so the caller can show them on a mismatch too.
// With client "20.0.12", server "20.0.3" matches and "20.1.0" gives the mismatch error. A server
// that sends no version passes, with "NONE" as its version.
HRESULT KDNPdmSessionUtil::GetServerVersionMatch(CATUnicodeString* pusServerVersion,
                                                 CATUnicodeString* pusClientVersion) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetServerVersionMatch");
  KDN_CHECK_ASSERT(pusServerVersion != NULL);
  KDN_CHECK_ASSERT(pusClientVersion != NULL);

  *pusClientVersion = ClientVersion;
  *pusServerVersion = "NONE";
  int iClientMajor = 0;
  int iClientMinor = 0;
  ReadMajorMinor(*pusClientVersion, &iClientMajor, &iClientMinor);

  CATUnicodeString usServerVersion;
  if (FAILED(GetPdmSessionStringAttributeInternal("KDNServerModuleVersion", &usServerVersion, 0))) {
    KDN_TRACE_LINE("KDNPdmSessionUtil::GetServerVersionMatch -> KDN version ", *pusClientVersion,
                   " - Server sent no version information.");
    KDN_RETURN_OK;
  }
  *pusServerVersion = usServerVersion;
  KDN_TRACE_LINE("KDNPdmSessionUtil::GetServerVersionMatch -> KDN version: ", *pusClientVersion, " - ",
                 *pusServerVersion);

  int iServerMajor = 0;
  int iServerMinor = 0;
  ReadMajorMinor(usServerVersion, &iServerMajor, &iServerMinor);
  if (iServerMajor == iClientMajor && iServerMinor == iClientMinor) KDN_RETURN_OK;

  CATError* pError = KDNMessageUtil::VersionMismatchError(*pusServerVersion, *pusClientVersion);
  KDN_CHECK_ASSERT(pError != NULL);
  KDN_RETURN_ERROR(pError);
}

// A schema without the setting has nothing to compare and passes. Once the schema has a value, the
// server must send the same one: a failed lookup is a mismatch here, unlike in
// GetServerVersionMatch.
HRESULT KDNPdmSessionUtil::CheckServerDatamodelMatch() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::CheckServerDatamodelMatch");
  CATUnicodeString usSchemaValue;
  HRESULT hr = KDNSchemaUtil::GetUseBomPartStructure(&usSchemaValue);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetUseBomPartStructure");
  if (usSchemaValue.GetLengthInChar() == 0) {
    KDN_TRACE("the schema does not contain the setting \"UseBomPartStructure\"");
    KDN_RETURN_OK;
  }

  CATUnicodeString usServerValue;
  const HRESULT hrServer = GetPdmSessionStringAttributeInternal("UseBomPartStructure", &usServerValue, 0);
  // Compare answers 2 for equal texts, not 0 as strcmp does.
  if (FAILED(hrServer) || usServerValue.Compare(usSchemaValue) != 2) {
    CATError* pError = KDNMessageUtil::DatamodelMismatchError(usServerValue, usSchemaValue);
    KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  }
  KDN_RETURN_OK;
}

CATUnicodeString KDNPdmSessionUtil::GetServerVersion() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetServerVersion");
  CATUnicodeString usServerVersion;
  // Here a missing version becomes "?", while GetServerVersionMatch reports "NONE" for the same
  // case.
  if (FAILED(GetPdmSessionStringAttributeInternal("KDNServerModuleVersion", &usServerVersion, 0)))
    usServerVersion = "?";
  return usServerVersion;
}

CATUnicodeString KDNPdmSessionUtil::GetKdnConfigItemTimeStamp() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetKdnConfigItemTimeStamp");
  CATUnicodeString usTimeStamp;
  // The result is not tested: the text starts empty, and a missing time stamp is no error for the
  // caller.
  GetPdmSessionStringAttributeInternal("KdnConfigItemTimeStamp", &usTimeStamp, 0);
  return usTimeStamp;
}

HRESULT KDNPdmSessionUtil::SaveClientKdnSession(const unsigned char& bSaveDocuments) {
  return KDNSavedClientSession::Save(bSaveDocuments);
}
