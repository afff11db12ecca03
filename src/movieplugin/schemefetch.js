"use strict";
// This web engine's fetch() does not reach a scheme of the program's own, and the Flash player
// fetches its WebAssembly code with it; the same requests through XMLHttpRequest do arrive.
// A page loads this first, from the scheme it was itself loaded from.
(function () {
  const ownScheme = window.location.protocol;
  const nativeFetch = window.fetch.bind(window);
  window.fetch = function (resource, options) {
    const url = new URL(resource instanceof Request ? resource.url : String(resource), document.baseURI);
    if (url.protocol !== ownScheme)
      return nativeFetch(resource, options);
    return new Promise(function (resolve, reject) {
      const request = new XMLHttpRequest();
      request.open("GET", url.href);
      request.responseType = "arraybuffer";
      request.onload = function () {
        if (request.status !== 0 && request.status !== 200 || !request.response) {
          reject(new TypeError("Not found: " + url.href));
          return;
        }
        const type = request.getResponseHeader("Content-Type") || "application/octet-stream";
        resolve(new Response(request.response, { status: 200, headers: { "Content-Type": type } }));
      };
      request.onerror = function () { reject(new TypeError("Failed to read " + url.href)); };
      request.send();
    });
  };
})();
