// The add-temporary command: its creation by name, the prefix and folder of
// the temporary copies, and the removal of the folder with the command.

#include "KDNAddTempCmd.h"

#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <string>

#include "CATCommandCreation.h"
#include "CATDeleteFile.h"
#include "CATDirectory.h"
#include "CATPathUtil.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"

CATImplementClass(KDNAddTempCmd, Implementation, CATCommand, CATNull);

namespace {

// Whether anything (file, folder, link) lies at the path.
bool AtPathExists(const CATUnicodeString& usPath) {
  struct stat Status;
  return ::lstat(usPath.ConvertToStdString().c_str(), &Status) == 0;
}

}  // namespace

// A header gives no argument of its own; a dialog hands its creation record.
CATCommand* fctCreateKDNAddTempCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument)) {
    const CATUnicodeString usName =
        pArgs->usCommandName.GetLengthInChar() > 0 ? pArgs->usCommandName : CATUnicodeString("KDNAddTempCmd");
    const unsigned char bRunAsCommand = pArgs->bRunAsCommand ? TRUE : FALSE;
    return new (std::nothrow)
        KDNAddTempCmd(KDNIRepNode_var(pArgs->spRepNode), bRunAsCommand, usName.ConvertToStdString().c_str());
  }
  return new (std::nothrow) KDNAddTempCmd("KDNAddTempCmd");
}
CATImplementCommandCreation(KDNAddTempCmd);

KDNAddTempCmd::KDNAddTempCmd(const char* iName) : KDNLoadAllStructureCmd(nullptr, iName, TRUE, KDNILoadCtx_var()) {
  SetUpAddTemp();
}

KDNAddTempCmd::KDNAddTempCmd(const KDNIRepNode_var& spIRepNodeOnStartNode, const unsigned char& bRunAsCommand,
                             const char* iName)
    : KDNLoadAllStructureCmd(spIRepNodeOnStartNode, bRunAsCommand, FALSE, iName, nullptr, KDNILoadCtx_var(), FALSE,
                             FALSE) {
  SetUpAddTemp();
}

KDNAddTempCmd::~KDNAddTempCmd() { RemoveAddTempDirectory(); }

void KDNAddTempCmd::SetUpAddTemp() {
  KDN_DEBUG_SCOPE("KDNAddTempCmd::SetUpAddTemp");
  m_bAddTempMode = TRUE;
  int iNumber = KDNGlobVarsUtil::GetNewAddTempPrefixNumber();
  CATUnicodeString usPrefix;
  const HRESULT hrPrefix = KDNSchemaUtil::GetAddTempPrefix(&usPrefix);
  if (FAILED(hrPrefix)) KDNErrorUtil::ForgetError(hrPrefix);
  // The prefix names a folder of the exchange folder, whose files go with
  // the command: it must not lead anywhere else.
  if (FAILED(hrPrefix) || !CATIsSinglePathComponent(usPrefix)) {
    KDN_TRACE("the add-temporary prefix '", usPrefix, "' is no single path component: TMP taken");
    usPrefix = "TMP";
  }
  auto Numbered = [&usPrefix](int iN) {
    CATUnicodeString usText = usPrefix;
    usText.Append(std::to_string(iN).c_str());
    return usText;
  };
  m_usAddTempPrefix = Numbered(iNumber) + "_";

  CATUnicodeString usExMapPath;
  const HRESULT hrExMap = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  if (FAILED(hrExMap)) {
    KDNErrorUtil::ForgetError(hrExMap);
    KDN_TRACE("no exchange folder: no temporary folder");
    return;
  }
  CATUnicodeString usDirectory;
  if (FAILED(KDNFileUtil::MakeComponentPath(usExMapPath, Numbered(iNumber), &usDirectory))) return;
  // A folder left by an earlier session keeps its number: the next is taken.
  while (AtPathExists(usDirectory)) {
    iNumber = KDNGlobVarsUtil::GetNewAddTempPrefixNumber();
    m_usAddTempPrefix = Numbered(iNumber) + "_";
    if (FAILED(KDNFileUtil::MakeComponentPath(usExMapPath, Numbered(iNumber), &usDirectory))) return;
  }
  if (::mkdir(usDirectory.ConvertToStdString().c_str(), 0700) != 0)
    KDN_TRACE("the temporary folder '", usDirectory, "' could not be made");
  m_usAddTempDirectory = usDirectory;
  KDN_TRACE("prefix '", m_usAddTempPrefix, "', folder '", m_usAddTempDirectory, "'");
}

void KDNAddTempCmd::RemoveAddTempDirectory() {
  KDN_DEBUG_SCOPE("KDNAddTempCmd::RemoveAddTempDirectory");
  // A traced session keeps the copies for inspection.
  if (KDNDebugUtil::GetDebugStatus()) return;
  if (m_usAddTempDirectory.GetLengthInChar() == 0) return;
  const std::string Directory = m_usAddTempDirectory.ConvertToStdString();
  CATDirectory Folder;
  if (CATOpenDirectory(Directory.c_str(), &Folder) != CATLibSuccess) return;
  CATDirectoryEntry Entry;
  int iEnd = 0;
  while (CATReadDirectory(&Folder, &Entry, &iEnd) == CATLibSuccess && !iEnd) {
    const std::string Path = Directory + CATPathSeparatorString + Entry.name;
    // Only files go; a folder inside stays, and with it this one.
    CATDeleteFile(Path.c_str());
  }
  CATCloseDirectory(&Folder);
  ::rmdir(Directory.c_str());
}
