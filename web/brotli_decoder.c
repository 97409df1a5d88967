// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's own brotli decoder, for a server that sends the program's
// compressed copy as it is: browsers decode brotli only as a server's
// Content-Encoding, and gzip, which they can decode themselves, makes the
// program a third larger.
#include <brotli/decode.h>

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

// Decodes `in` into a buffer of its own, which the caller frees; its size
// goes to `*out_size`. Null where `in` is not a whole brotli stream.
uint8_t* zuvar_brotli_decode(const uint8_t* in, size_t in_size, size_t* out_size) {
    BrotliDecoderState* state = BrotliDecoderCreateInstance(NULL, NULL, NULL);
    size_t capacity = in_size * 4 + 65536;
    uint8_t* out = malloc(capacity);
    size_t available_in = in_size;
    size_t decoded = 0;
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (out && result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        size_t available_out = capacity - decoded;
        uint8_t* next_out = out + decoded;
        result = BrotliDecoderDecompressStream(state, &available_in, &in, &available_out, &next_out,
                                               NULL);
        decoded = capacity - available_out;
        if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
            capacity *= 2;
            uint8_t* larger = realloc(out, capacity);
            if (!larger)
                free(out);
            out = larger;
        }
    }
    BrotliDecoderDestroyInstance(state);
    if (result != BROTLI_DECODER_RESULT_SUCCESS) {
        free(out);
        return NULL;
    }
    *out_size = decoded;
    return out;
}
