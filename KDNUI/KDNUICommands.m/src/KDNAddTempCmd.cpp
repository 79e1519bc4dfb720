// The add-temporary command: its creation by name, in the temporary-download
// mode of the load base from its construction to its end.

#include "KDNAddTempCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIProgressTask.h"
#include "CATString.h"
#include "KDNCmdCreationArgs.h"

CATImplementClass(KDNAddTempCmd, Implementation, CATCommand, CATNull);

namespace {

// The command's own CATIProgressTask (its class is not its base's to the
// object modeler): the progress window's calls go to the load's operations.
class TIECATIProgressTaskKDNAddTempCmd : public CATIProgressTask {
  CATDeclareClass;

 public:
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) override {
    KDNAddTempCmd* pCmd = Command();
    return pCmd ? pCmd->PerformTask(pIProgressTaskUI, pUserData) : E_FAIL;
  }
  HRESULT GetCatalogName(CATString* pCatalogName) override {
    KDNAddTempCmd* pCmd = Command();
    return pCmd ? pCmd->GetCatalogName(pCatalogName) : E_FAIL;
  }
  HRESULT GetIcon(CATString* pIconName) override {
    KDNAddTempCmd* pCmd = Command();
    return pCmd ? pCmd->GetIcon(pIconName) : E_FAIL;
  }

 private:
  KDNAddTempCmd* Command() const { return dynamic_cast<KDNAddTempCmd*>(GetImpl()); }
};

}  // namespace

// Creates the interface object of a command that is asked for its
// CATIProgressTask.
CATBaseUnknown* CreateTIECATIProgressTaskKDNAddTempCmd();
CATBaseUnknown* CreateTIECATIProgressTaskKDNAddTempCmd() {
  return new (std::nothrow) TIECATIProgressTaskKDNAddTempCmd();
}

CATKDNImplementClassWith(TIECATIProgressTaskKDNAddTempCmd, CodeExtension, CATBaseUnknown, KDNAddTempCmd,
                         &CreateTIECATIProgressTaskKDNAddTempCmd);
CATImplementTIE(CATIProgressTask, TIECATIProgressTaskKDNAddTempCmd);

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
