/*
 * Turns RGBA frames into JPEG files on disk. write_frame and write_still work out the paths and
 * pass the frame to write_jpeg, which encodes it fully in memory before touching a file.
 * encode_into does the libjpeg work, and a library error jumps back into it and leaves as an
 * IoError. write_still writes the thumbnail last and still_done asks for both files, so a still
 * cut short between the two does not count as done.
 */
#include "cs2-render/scene/pictures.hpp"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>
#include <jpeglib.h>

#include "common/private_file.hpp"
#include "common/try.hpp"

namespace cs2_render::scene {
namespace {

// mgr has to stay the first member: libjpeg hands back only a pointer to it, and on_error casts
// that pointer to the whole struct to reach the jump buffer and the message.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void on_error(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, e->message);
  // error_exit must not return to libjpeg, and the default one ends the process, so control goes
  // back to the setjmp in encode_into.
  std::longjmp(e->jump, 1);
}

// Plain C state only between setjmp and longjmp; the caller owns the output.
bool encode_into(const Frame& f, int quality, unsigned char** data, unsigned long* size, char* message) {
  jpeg_compress_struct c{};
  JpegError err{};
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = on_error;
  // Set before jpeg_create_compress so that an error in a later library call lands here. c starts
  // zeroed, which lets jpeg_destroy_compress run even if creation itself failed.
  if (setjmp(err.jump)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  // *data is null on entry, so libjpeg allocates and grows the buffer itself; pointer and size are
  // final once jpeg_finish_compress has run.
  jpeg_mem_dest(&c, data, size);
  c.image_width = f.width;
  c.image_height = f.height;
  c.input_components = 4;
  c.in_color_space = JCS_EXT_RGBA;
  // The defaults depend on in_color_space, so that is set first. jpeg_set_colorspace in turn
  // resets the sampling factors, so they come after it.
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, JCS_YCbCr);
  c.comp_info[0].h_samp_factor = 2;
  c.comp_info[0].v_samp_factor = 2;
  for (int i = 1; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  c.optimize_coding = FALSE;
  c.write_JFIF_header = TRUE;
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  const std::size_t stride = std::size_t{f.width} * 4;
  while (c.next_scanline < c.image_height) {
    // The cast only satisfies the C signature, as the compressor just reads the row. Each row
    // written advances next_scanline, which ends the loop.
    JSAMPROW row = const_cast<JSAMPROW>(f.pixels.data() + stride * c.next_scanline);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

}  // namespace

std::filesystem::path frame_path(const std::filesystem::path& out, std::uint32_t number) {
  return out / "gameplay" / fmt::format("{:06}.jpg", number);
}

std::pair<std::filesystem::path, std::filesystem::path> still_paths(const std::filesystem::path& out,
                                                                    std::string_view id) {
  return {out / (std::string(id) + ".jpg"), out / (std::string(id) + ".thumb.jpg")};
}

bool still_done(const std::filesystem::path& out, std::string_view id) {
  const auto [picture, thumb] = still_paths(out, id);
  std::error_code ec;
  return std::filesystem::is_regular_file(picture, ec) && std::filesystem::is_regular_file(thumb, ec);
}

std::expected<std::string, IoError> encode_jpeg(const Frame& f, std::uint8_t quality) {
  if (f.width > 65535 || f.height > 65535)
    return std::unexpected(IoError{fmt::format("a picture of {} x {} is too large for JPEG", f.width, f.height)});
  if (f.width == 0 || f.height == 0) return std::unexpected(IoError{"an empty picture cannot be encoded"});
  if (f.pixels.size() < std::size_t{f.width} * f.height * 4)
    return std::unexpected(IoError{"the picture holds fewer pixels than its size"});
  unsigned char* data = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  const bool ok = encode_into(f, std::clamp<int>(quality, 1, 100), &data, &size, message);
  std::string bytes;
  if (ok && data) bytes.assign(reinterpret_cast<const char*>(data), size);
  std::free(data);
  if (!ok) return std::unexpected(IoError{std::string("encoding the picture failed: ") + message});
  return bytes;
}

std::expected<void, IoError> write_jpeg(const Frame& frame, const std::filesystem::path& path, std::uint8_t quality) {
  auto bytes = TRY(encode_jpeg(frame, quality));
  const std::string temp = path.filename().string() + ".part";
  auto done = common::write_file_atomic(path, bytes, common::Privacy::Shared, temp);
  if (!done) return std::unexpected(IoError{done.error().message});
  return {};
}

std::expected<void, IoError> write_frame(const Frame& frame, const std::filesystem::path& out, std::uint32_t number) {
  const auto path = frame_path(out, number);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return std::unexpected(IoError{"could not create " + path.parent_path().string() + ": " + ec.message()});
  return write_jpeg(frame, path, kFrameQuality);
}

std::expected<void, IoError> write_still(const Frame& frame, const std::filesystem::path& out, std::string_view id) {
  const auto [picture, thumb] = still_paths(out, id);
  if (auto done = write_jpeg(frame, picture, kStillQuality); !done) return done;
  return write_jpeg(thumbnail(frame), thumb, kStillQuality);
}

Frame thumbnail(const Frame& f) {
  constexpr std::uint32_t kW = 320, kH = 180;
  Frame t;
  t.width = kW;
  t.height = kH;
  t.pixels.assign(std::size_t{kW} * kH * 4, 0);
  const std::uint64_t W = f.width, H = f.height;
  // A frame that is empty or short of pixels yields an all-zero picture of full thumbnail size
  // rather than a read past the buffer.
  if (W == 0 || H == 0 || f.pixels.size() < W * H * 4) return t;
  for (std::uint32_t i = 0; i < kH; ++i) {
    const std::uint64_t y0 = H * i / kH;
    // 1080 source rows give i = 1 the rows 6 to 11. With only 100 rows, i = 2 starts at 1 and
    // would also end at 1, so the end is raised to 2 and the cell keeps one row.
    const std::uint64_t y1 = std::min(std::max(H * (i + 1) / kH, y0 + 1), H);
    const std::uint64_t ys = std::min(y0, H - 1);
    for (std::uint32_t j = 0; j < kW; ++j) {
      const std::uint64_t x0 = W * j / kW;
      const std::uint64_t x1 = std::min(std::max(W * (j + 1) / kW, x0 + 1), W);
      const std::uint64_t xs = std::min(x0, W - 1);
      std::uint64_t sum[4] = {0, 0, 0, 0};
      std::uint64_t count = 0;
      for (std::uint64_t y = ys; y < y1; ++y)
        for (std::uint64_t x = xs; x < x1; ++x) {
          const std::uint8_t* p = f.pixels.data() + (y * W + x) * 4;
          for (int k = 0; k < 4; ++k) sum[k] += p[k];
          ++count;
        }
      if (count == 0) count = 1;
      std::uint8_t* o = t.pixels.data() + (std::size_t{i} * kW + j) * 4;
      // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3, where
      // plain division gives 2.
      for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>((sum[k] + count / 2) / count);
    }
  }
  return t;
}

}  // namespace cs2_render::scene
