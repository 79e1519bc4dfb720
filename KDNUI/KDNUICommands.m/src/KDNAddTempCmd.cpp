// The add-temporary command: its creation by name, in the temporary-download
// mode of the load base from its construction to its end.

#include "KDNAddTempCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "KDNCmdCreationArgs.h"

CATImplementClass(KDNAddTempCmd, Implementation, CATCommand, CATNull);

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
  SetUpTemporaryDownload();
}

KDNAddTempCmd::KDNAddTempCmd(const KDNIRepNode_var& spIRepNodeOnStartNode, const unsigned char& bRunAsCommand,
                             const char* iName)
    : KDNLoadAllStructureCmd(spIRepNodeOnStartNode, bRunAsCommand, FALSE, iName, nullptr, KDNILoadCtx_var(), FALSE,
                             FALSE) {
  SetUpTemporaryDownload();
}

KDNAddTempCmd::~KDNAddTempCmd() { RemoveTemporaryDownloadDirectory(); }
