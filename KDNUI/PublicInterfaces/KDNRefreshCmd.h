#ifndef KDNRefreshCmd_h
#define KDNRefreshCmd_h
// The refresh command of the general toolbar: the file data of the PDM
// objects the current window shows (a product window's whole structure, a
// part's or drawing's own file object, every object of a PDM window's tree)
// read again from the PDM server ("updatePdmFileData", each object once),
// and the window brought up to date; a PDM window then shows server data
// and says so.
//
// Made by class name ("KDNRefreshCmd"). Main thread only.

#include "CATString.h"
#include "KDNCmd.h"

class CATIProgressTaskUI;

class KDNRefreshCmd : public KDNCmd {
  CATDeclareClass;

 public:
  KDNRefreshCmd();
  ~KDNRefreshCmd() override;
  KDNRefreshCmd(const KDNRefreshCmd&) = delete;
  KDNRefreshCmd& operator=(const KDNRefreshCmd&) = delete;

  HRESULT Execute() override;
  // As a progress task (never scheduled: the work is done in Execute).
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData);
  HRESULT GetCatalogName(CATString* pCatalogName);
  HRESULT GetIcon(CATString* pIconName);
};

#endif
