/*
 * Turns the text of padding and uv-window fields into values; on bad input each parser writes a
 * message to error, returns false and leaves out as it was.
 */
#include "platform/ui/ui_types.h"

namespace platform {

bool FieldCodec<RectOffset>::Parse(const FieldInput& in, RectOffset& out, std::string& error) {
  float v[4];
  int n = 0;
  if (!codec::ParseFloats(in.text, v, 1, 4, n) || n == 3) {
    error = "padding is 'all' or 'horizontal,vertical' or 'left,right,top,bottom': '" + in.text + "'";
    return false;
  }
  // One number pads every side; "4,8" gives left and right 4, top and bottom 8.
  if (n == 1) out = {v[0], v[0], v[0], v[0]};
  if (n == 2) out = {v[0], v[0], v[1], v[1]};
  if (n == 4) out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool FieldCodec<UvRect>::Parse(const FieldInput& in, UvRect& out, std::string& error) {
  float v[4];
  int n = 0;
  if (!codec::ParseFloats(in.text, v, 4, 4, n)) {
    error = "a uv window is 'x,y,width,height': '" + in.text + "'";
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace platform
