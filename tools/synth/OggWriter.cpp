/*
 * Encodes a one-channel sound as Ogg Vorbis. Samples enter the encoder in chunks and come out as
 * blocks, then packets, then pages, which WritePage puts into a temporary file beside the target.
 * A single flag gathers the result of the page writes and the close, and the file is renamed to
 * its final path only if they all succeeded.
 */
#include "tools/synth/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {
// A short write of either part counts as failure.
bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, f) == static_cast<std::size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, f) == static_cast<std::size_t>(page.body_len);
}
}  // namespace

bool OggWriter::Write(const Sound& sound, const std::filesystem::path& path, float quality, const std::string& title) {
  const std::filesystem::path temp = path.string() + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    std::cerr << "SoundForge: cannot write " << temp << "\n";
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, sound.rate(), quality) != 0) {
    std::cerr << "SoundForge: the Vorbis encoder refused " << sound.rate() << " Hz at quality " << quality << "\n";
    vorbis_info_clear(&info);
    std::fclose(f);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  vorbis_comment_add_tag(&comment, "ARTIST", "Torvel");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial keeps the files byte-identical from build to build.
  ogg_stream_init(&stream, 0x70525645);

  bool ok = true;
  ogg_packet header, commentHeader, codeHeader;
  // The three header packets must come first and in this order. Flushing them right after forces
  // their pages out, so the audio begins on a fresh page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(f, page);

  const std::size_t chunk = 4096;
  std::size_t done = 0;
  bool ended = false;
  while (!ended) {
    // For 10000 samples n is 4096, 4096, 1808 and then 0, which signals the end; an empty sound
    // signals it at once.
    const std::size_t n = std::min(chunk, sound.size() - done);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream: the encoder drains everything below
      ended = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::copy_n(sound.samples().data() + done, n, buffer[0]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) ok = ok && WritePage(f, page);
      }
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(f, page);
  // The block and encoder state were set up from info, so info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // fclose stands first so that it runs even after a failed write; it can also fail itself when
  // buffered data is written out.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::cerr << "SoundForge: writing " << temp << " failed\n";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::cerr << "SoundForge: cannot move " << temp << " to " << path << ": " << ec.message() << "\n";
  return !ec;
}
