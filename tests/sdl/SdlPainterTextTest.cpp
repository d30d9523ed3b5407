// Text the desktop backend draws: the game ships Simplified Chinese, whose characters the Latin font lacks,
// so they must be drawn with the CJK font as real glyphs rather than as the Latin font's empty boxes.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlPainter.h"
#include "engine/sdl/SdlFonts.h"

namespace {

using namespace engine;

class SdlPainterTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        gl = GlContext::Offscreen(&error);
        ASSERT_NE(gl, nullptr) << error;
        ASSERT_TRUE(frame.Ensure(96, 48, 1));
    }

    // The lit pixels of one line drawn in white on black.
    std::vector<bool> Draw(GlPainter& painter, const std::string& text) {
        frame.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter.BeginFrame(96, 48);
        painter.DrawText(text, {4, 4, 88, 40}, 32, Color(1, 1, 1, 1), TextAlign::Left);
        painter.Flush();
        painter.EndFrame();
        PngImage img;
        EXPECT_TRUE(frame.Read(img));
        std::vector<bool> lit(static_cast<size_t>(img.width * img.height));
        for (int32_t i = 0; i < img.width * img.height; ++i)
            lit[static_cast<size_t>(i)] = img.rgba[static_cast<size_t>(i * 4)] > 128;
        return lit;
    }

    std::unique_ptr<GlContext> gl;
    GlFramebuffer frame;
};

TEST_F(SdlPainterTextTest, ChineseTextDrawsDistinctGlyphs) {
    SdlFonts fonts;
    GlPainter painter(fonts);
    ASSERT_TRUE(painter.ok());
    if (fonts.cjkFontPath().empty()) GTEST_SKIP() << "no CJK font installed (scripts/setup.sh installs one)";
    const std::vector<bool> coin = Draw(painter, "金");
    const std::vector<bool> diamond = Draw(painter, "钻");
    size_t litCoin = 0, differing = 0;
    for (size_t i = 0; i < coin.size(); ++i) {
        litCoin += coin[i] ? 1 : 0;
        differing += coin[i] != diamond[i] ? 1 : 0;
    }
    EXPECT_GT(litCoin, 40u);
    // Two missing-glyph boxes would be the same picture.
    EXPECT_GT(differing, 40u);
}

}  // namespace
#endif
