// A JPEG file read back by libjpeg: what its headers say and its pixels,
// for the tests of the picture files.
#pragma once

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace cs2_render::testing {

// What a JPEG decoder reads from the file's headers.
struct Header {
  bool ok = false, jfif = false, progressive = false, baseline = false;
  std::uint32_t width = 0, height = 0;
  int components = 0;
  int sampling[3][2] = {};
  std::array<std::uint16_t, 64> luma{};  // natural order
  std::vector<std::uint8_t> pixels;       // decoded RGB
};

struct DecodeError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
inline void on_decode_error(j_common_ptr info) { std::longjmp(reinterpret_cast<DecodeError*>(info->err)->jump, 1); }

inline Header decode(const std::string& bytes) {
  Header h;
  jpeg_decompress_struct d{};
  DecodeError err{};
  d.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = on_decode_error;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    h.ok = false;
    return h;
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&d, TRUE);
  h.jfif = d.saw_JFIF_marker;
  h.progressive = d.progressive_mode;
  h.width = d.image_width;
  h.height = d.image_height;
  h.components = d.num_components;
  for (int i = 0; i < std::min(3, d.num_components); ++i) {
    h.sampling[i][0] = d.comp_info[i].h_samp_factor;
    h.sampling[i][1] = d.comp_info[i].v_samp_factor;
  }
  if (d.quant_tbl_ptrs[0])
    for (int i = 0; i < 64; ++i) h.luma[i] = d.quant_tbl_ptrs[0]->quantval[i];
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  h.pixels.resize(std::size_t{d.output_width} * d.output_height * 3);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = h.pixels.data() + std::size_t{d.output_scanline} * d.output_width * 3;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  // Baseline sequential: a start-of-frame marker of type 0.
  h.baseline = bytes.find(std::string("\xFF\xC0", 2)) != std::string::npos;
  h.ok = true;
  return h;
}

}  // namespace cs2_render::testing
