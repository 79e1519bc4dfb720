#ifndef CATViewer_h
#define CATViewer_h
// The viewer of a window: so far its background colour.
//
// The colour is three components from 0 to 1 (red, green, blue) and an
// alpha component; a new viewer's background is black and opaque. The
// colour is kept as given (no clamping) and handed back as given.
// ---- support and viewpoints ----
// A viewer owns its drawing support and its main 3D viewpoint (made with the
// viewer); a test can take the main 3D viewpoint away
// (SetHasMain3DViewpoint(false): GetMain3DViewpoint answers null).
// ---- end ----

#include <memory>

class CATSupport;
class CAT3DViewpoint;

class CATViewer {
 public:
  CATViewer();
  CATViewer(const CATViewer&) = delete;
  CATViewer& operator=(const CATViewer&) = delete;
  virtual ~CATViewer();

  // Writes the components through the non-null pointers.
  void GetBackgroundColor(float* oRed, float* oGreen, float* oBlue, float* oAlpha = nullptr) const;
  void SetBackgroundColor(float iRed, float iGreen, float iBlue, float iAlpha = 1.0f);

  // ---- support and viewpoints ----
  CATSupport& GetSupport();
  CAT3DViewpoint* GetMain3DViewpoint();
  void SetHasMain3DViewpoint(bool iHas) { _hasMain3D = iHas; }
  // ---- end ----

 private:
  float _red = 0.0f;
  float _green = 0.0f;
  float _blue = 0.0f;
  float _alpha = 1.0f;
  // ---- support and viewpoints ----
  std::unique_ptr<CATSupport> _support;
  std::unique_ptr<CAT3DViewpoint> _main3D;
  bool _hasMain3D = true;
  // ---- end ----
};

#endif
