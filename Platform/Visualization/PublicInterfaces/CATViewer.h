#ifndef CATViewer_h
#define CATViewer_h
// The viewer of a window: so far its background colour.
//
// The colour is three components from 0 to 1 (red, green, blue) and an
// alpha component; a new viewer's background is black and opaque. The
// colour is kept as given (no clamping) and handed back as given.

class CATViewer {
 public:
  CATViewer() = default;
  CATViewer(const CATViewer&) = delete;
  CATViewer& operator=(const CATViewer&) = delete;
  virtual ~CATViewer() = default;

  // Writes the components through the non-null pointers.
  void GetBackgroundColor(float* oRed, float* oGreen, float* oBlue, float* oAlpha = nullptr) const;
  void SetBackgroundColor(float iRed, float iGreen, float iBlue, float iAlpha = 1.0f);

 private:
  float _red = 0.0f;
  float _green = 0.0f;
  float _blue = 0.0f;
  float _alpha = 1.0f;
};

#endif
