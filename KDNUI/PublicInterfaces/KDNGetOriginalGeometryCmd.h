#ifndef KDNGetOriginalGeometryCmd_h
#define KDNGetOriginalGeometryCmd_h
// The original-geometry command of the product tree's context menu: the
// files of the selected products' reference documents and of every
// reference below them whose exchange-folder copy is only a placeholder are
// downloaded from the PDM server, in one request; real files are kept. The
// product structure is not changed.
//
// Made by class name ("KDNGetOriginalGeometryCmd"). Main thread only.

#include "KDNCmd.h"

class KDNGetOriginalGeometryCmd : public KDNCmd {
 public:
  KDNGetOriginalGeometryCmd();
  ~KDNGetOriginalGeometryCmd() override;
  KDNGetOriginalGeometryCmd(const KDNGetOriginalGeometryCmd&) = delete;
  KDNGetOriginalGeometryCmd& operator=(const KDNGetOriginalGeometryCmd&) = delete;

  HRESULT Execute() override;
};

#endif
