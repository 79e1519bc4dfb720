#ifndef KDNVersionInfoCmd_h
#define KDNVersionInfoCmd_h
// The version-information command of the PDM window's context menu: the
// CATIA files below the selected PDM objects (their expanded structure
// included) that carry no version information and are not the latest
// version have their file data read again from the PDM server, each file
// once, and the window is redrawn. Nodes that are no CATIA files (the
// parts of a BOM structure) are passed over.
//
// Made by class name ("KDNVersionInfoCmd"). Main thread only.

#include "CATString.h"
#include "KDNCmd.h"

class CATIProgressTaskUI;

class KDNVersionInfoCmd : public KDNCmd {
  CATDeclareClass;

 public:
  KDNVersionInfoCmd();
  ~KDNVersionInfoCmd() override;
  KDNVersionInfoCmd(const KDNVersionInfoCmd&) = delete;
  KDNVersionInfoCmd& operator=(const KDNVersionInfoCmd&) = delete;

  HRESULT Execute() override;
  // As a progress task (never scheduled: the work is done in Execute).
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData);
  HRESULT GetCatalogName(CATString* pCatalogName);
  HRESULT GetIcon(CATString* pIconName);
};

#endif
